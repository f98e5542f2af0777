/*
 * Routes ad requests to one default service or, where the switch of an ad type is on, chooses
 * among several services by eCPM. Load then starts a coroutine that asks the candidates one after
 * another, while Show picks from whatever is loaded at that moment. The two exchange no result:
 * Show queries the services afresh and neither waits for a running walk nor stops it. The routine
 * id stored per ad type lets a new Load or the destructor end the earlier walk.
 */
#include "services/EcpmAdsModule.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NumberText.h"
#include "engine/Runtime.h"
#include "services/AdsMock.h"

namespace Root {
namespace {

const char* TypeName(AdsEnum type) {
    switch (type) {
        case AdsEnum::BANNER_TOP: return "BANNER_TOP";
        case AdsEnum::BANNER_BOTTOM: return "BANNER_BOTTOM";
        case AdsEnum::INTERSTITIAL: return "INTERSTITIAL";
        case AdsEnum::REWARD: return "REWARD";
    }
    return "UNKNOWN";
}

std::string EcpmText(double ecpm) { return engine::NumberText::ToString(ecpm); }

}  // namespace

EcpmAdsModule::EcpmAdsModule(engine::Component* runner, std::shared_ptr<IAdsService> defaultService,
                             std::vector<std::shared_ptr<IAdsService>> candidates)
    : m_Runner(runner), m_Default(std::move(defaultService)), m_Candidates(std::move(candidates)) {
    // Dropping null candidates and replacing a missing default here is what lets the other methods
    // dereference both without a check.
    std::erase(m_Candidates, nullptr);
    if (!m_Default) m_Default = std::make_shared<AdsMock>(false);
}

EcpmAdsModule::~EcpmAdsModule() {
    // A suspended walk uses the members of this object when it resumes, so it has to be stopped
    // before they are destroyed.
    for (size_t i = 0; i < m_LoadWalks.size(); ++i) StopWalk(static_cast<AdsEnum>(i));
}

size_t EcpmAdsModule::Index(AdsEnum adsType) {
    const int i = static_cast<int>(adsType);
    // A value outside 0 to 3, such as a cast 7, falls back to slot 0 instead of reading past the
    // four-entry arrays.
    return i >= 0 && i < 4 ? static_cast<size_t>(i) : 0;
}

void EcpmAdsModule::SetUseEcpm(AdsEnum adsType, bool isUse) { m_UseEcpm[Index(adsType)] = isUse; }

bool EcpmAdsModule::IsUseEcpm(AdsEnum adsType) const { return m_UseEcpm[Index(adsType)]; }

bool EcpmAdsModule::IsLoadRunning(AdsEnum adsType) const {
    engine::Component* runner = m_Runner.Get();
    const engine::RoutineId id = m_LoadWalks[Index(adsType)];
    // A stored id alone does not prove that a walk is alive, so the runtime is asked as well; a
    // destroyed runner counts as not running.
    return runner && id && runner->gameObject().runtime().IsRoutineRunning(id);
}

void EcpmAdsModule::StopWalk(AdsEnum adsType) {
    engine::RoutineId& id = m_LoadWalks[Index(adsType)];
    // The runner may already be gone, in which case only the id is cleared.
    if (engine::Component* runner = m_Runner.Get(); runner && id) runner->StopCoroutine(id);
    id = engine::RoutineId{};
}

void EcpmAdsModule::Load(AdsEnum adsType, ResultCallback loadCallback) {
    if (!IsUseEcpm(adsType)) {
        m_Default->Load(adsType, std::move(loadCallback));
        return;
    }
    // Ending the earlier walk first keeps two walks of one type from asking the candidates at the
    // same time.
    StopWalk(adsType);
    engine::Component* runner = m_Runner.Get();
    if (!runner) {
        engine::Log::Warning("EcpmAdsModule: no routine runner; the default service loads");
        m_Default->Load(adsType, std::move(loadCallback));
        return;
    }
    m_LoadWalks[Index(adsType)] = runner->StartCoroutine(LoadWalk(adsType, std::move(loadCallback)));
}

engine::Routine EcpmAdsModule::LoadWalk(AdsEnum adsType, ResultCallback loadCallback) {
    for (size_t i = 0; i < m_Candidates.size(); ++i) {
        IAdsService& candidate = *m_Candidates[i];
        if (candidate.GetInfo(adsType).empty()) continue;
        const double ecpm = candidate.GetEcpm(adsType);
        // The comparison is strict: a loaded default at 3.0 ends the walk before a candidate at
        // 2.0, but a default at 2.0 does not. Later candidates are then not looked at, even with a
        // higher eCPM, so the list order matters.
        if (m_Default->IsLoaded(adsType) && m_Default->GetEcpm(adsType) > ecpm) {
            engine::Log::Info(std::string(TypeName(adsType)) + " Already Loaded default ads better ecpm: " +
                              EcpmText(m_Default->GetEcpm(adsType)));
            break;
        }
        if (candidate.IsLoaded(adsType)) {
            engine::Log::Info(std::string(TypeName(adsType)) + " Already Loaded ads ecpm: " + EcpmText(ecpm));
            break;
        }
        engine::Log::Info(std::string(TypeName(adsType)) + " Load ads ecpm:" + EcpmText(ecpm));
        candidate.Load(adsType, std::move(loadCallback));
        // A moved-from std::function has an unspecified state, so it is set to null explicitly;
        // later candidates then load without a callback.
        loadCallback = nullptr;
        co_await engine::WaitForSecondsRealtime{kSecondsBetweenLoads};
    }
    m_LoadWalks[Index(adsType)] = engine::RoutineId{};
}

void EcpmAdsModule::Show(AdsEnum adsType, ResultCallback showCallback) {
    if (!IsUseEcpm(adsType)) {
        m_Default->Show(adsType, std::move(showCallback));
        return;
    }
    IAdsService* best = m_Default->IsLoaded(adsType) ? m_Default.get() : nullptr;
    for (const auto& candidate : m_Candidates) {
        if (!candidate->IsLoaded(adsType)) continue;
        // A tie keeps the earlier choice: with the default at 1.5 and two loaded candidates at
        // 2.0, the first candidate is shown.
        if (!best || candidate->GetEcpm(adsType) > best->GetEcpm(adsType)) best = candidate.get();
    }
    if (!best) best = m_Default.get();
    engine::Log::Info(std::string(TypeName(adsType)) + " Show Best Ecpm: " + EcpmText(best->GetEcpm(adsType)));
    best->Show(adsType, std::move(showCallback));
}

void EcpmAdsModule::SetOnClick(AdsEnum adsType, std::function<void()> clickCallback) {
    // The candidates receive copies and the default takes the original last, since moving it
    // earlier would leave nothing to copy.
    for (const auto& candidate : m_Candidates) candidate->SetOnClick(adsType, clickCallback);
    m_Default->SetOnClick(adsType, std::move(clickCallback));
}

bool EcpmAdsModule::IsLoaded(AdsEnum adsType) {
    if (!IsUseEcpm(adsType)) return m_Default->IsLoaded(adsType);
    for (const auto& candidate : m_Candidates)
        if (candidate->IsLoaded(adsType)) return true;
    return m_Default->IsLoaded(adsType);
}

void EcpmAdsModule::Hide(AdsEnum adsType) {
    for (const auto& candidate : m_Candidates) candidate->Hide(adsType);
    m_Default->Hide(adsType);
}

}  // namespace Root
