/*
 * Brings the game's A/B state into force at start-up and lets the console or newly arrived remote
 * settings change it later. InitABTest remembers the service hub in m_Services, which the two
 * later entry points read, so they do nothing when no hub was given. Each pass builds a fresh
 * AbTestContext over the pooled objects and leaves the actual changes to AbTestResults and
 * AbTestVariants.
 */
#include "balance/AbTestApplication.h"

#include "balance/AbTestResults.h"
#include "balance/AbTestVariants.h"
#include "core/CheatCode.h"
#include "core/Pool.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "services/ServicesController.h"
#include "state/PlayerSecret.h"

// Pool must already hold a Game and a BaseGameConfig, as both are dereferenced unchecked. The
// context keeps references, also to m_Assets, so it is built per call and not stored.
AbTestContext AbTestApplication::Context() {
    return AbTestContext(*Quenzo::Pool::Get<Quenzo::Game>(), *Quenzo::Pool::Get<BaseGameConfig>(), *m_Target, m_Assets);
}

void AbTestApplication::InitABTest(Quenzo::ServicesController* services, QuenzoModules::CheatCode* console) {
    AbTestContext c = Context();
    // Runs ahead of the hub check, so the concluded results apply on each of the early returns
    // below.
    AbTestResults::ApplyAll(c);
    m_Services = services;
    if (!services) {
        engine::Log::Warning("InitABTest: no service hub; only the concluded results apply");
        return;
    }
    const Quenzo::ABTestConfig* newest = AbTestVariants::NewestTest(*services);
    if (!newest) return;
    Quenzo::IAnalyticABTestService* abTest = services->ABTest();
    if (!abTest) {
        engine::Log::Warning("InitABTest: the hub has no A/B module; only the concluded results apply");
        return;
    }
    const std::string keyName = newest->KeyName;
    const std::vector<std::string> options = newest->ListEventsAB;
    currentAbValue = abTest->GetValue(keyName, 0);
    engine::Log::Info("abValue:" + engine::NumberText::ToString(static_cast<int32_t>(currentAbValue)));

    AbTestVariants::ApplyLiveVariants(c, *abTest);
    if (Root::IDataService* secure = services->DataSecure())
        AbTestVariants::ApplyInstallMarkers(c, *abTest, *secure, services->IsNewUser());
    // Comes after the variants so that a stored remote ad delay replaces theirs; a missing key
    // keeps the delay they left.
    SetRemoteConfigData();

    if (console) {
        // weak_from_this yields a usable pointer only if a shared_ptr already owns this object
        // when InitABTest runs.
        std::weak_ptr<AbTestApplication> weak = weak_from_this();
        console->AddCheatCodeButtonWithDropdown(
            keyName,
            [weak](QuenzoModules::CheatCode::CheatCodeParam& entry) {
                if (auto self = weak.lock()) self->ChooseConsoleVariant(entry.dropdownParam.value);
            },
            options, abTest->GetValue(keyName, 0));
    }
    // Must stay last: it switches off the bonus-boss levels that the result of 20191014 switched
    // on.
    AbTestVariants::OverrideAB(c.game);
}

// Does nothing without a hub or a test. The level is set up last, so that it is built under the
// new tier limit.
void AbTestApplication::ChooseConsoleVariant(int v) {
    Quenzo::ServicesController* services = m_Services.Get();
    const Quenzo::ABTestConfig* newest = services ? AbTestVariants::NewestTest(*services) : nullptr;
    if (!newest) return;
    currentAbValue = v;
    AbTestVariants::UpdateAbTestBrantic20200603(v);
    if (Root::IDataService* plain = services->DataNormal()) plain->SetInt(newest->KeyName, v);
    m_Target->InitLevel(Quenzo::Pool::Get<Quenzo::PlayerSecret>()->level);
}

void AbTestApplication::SetRemoteConfigData() {
    Quenzo::ServicesController* services = m_Services.Get();
    Root::IDataService* remote = services ? services->DataRemote() : nullptr;
    if (!remote) return;
    AbTestContext c = Context();
    AbTestVariants::SetRemoteConfigData(c, *remote);
}
