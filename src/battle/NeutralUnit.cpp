/*
 * Arms a figure for one touch, lets the first living unit that enters claim it, and then ignores
 * touches until ResetCharacter arms it again.
 */
#include "battle/NeutralUnit.h"

#include "battle/BaseCharacter.h"
#include "core/GameEvents.h"
#include "core/Pool.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "state/DailyMissionSet.h"

void NeutralUnit::ResetCharacter(float runTime) {
    m_IsActive = false;
    // The lookup runs once and includes inactive children; later resets reuse the handles and skip
    // an animator that is gone.
    if (!m_AnimatorsFound) {
        for (engine::Animator* anim : gameObject().GetComponentsInChildren<engine::Animator>(true))
            animtors.emplace_back(anim);
        m_AnimatorsFound = true;
    }
    for (const auto& h : animtors) {
        if (engine::Animator* anim = h.Get()) {
            anim->SetTrigger("run");
            anim->SetFloat("speed", runTime);
        }
    }
}

void NeutralUnit::Release() {
    m_IsActive = true;
    onActive = nullptr;
}

void NeutralUnit::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& o = other.gameObject();
    if (o.tag == kCarTag || m_IsActive) return;
    BaseCharacter* unit = o.GetComponent<BaseCharacter>();
    if (!unit || !unit->IsAlive()) return;
    // Set before the capture runs, so a further touch during the callback is ignored.
    m_IsActive = true;
    engine::Log::Info("Active Neutral unit");
    engine::Log::Info(std::string("Neutral unit side:") + (unit->isEnemy ? "enemy" : "ally"));
    // Read before the capture, so the mission step goes by the side the unit had when it touched.
    const bool isAlly = !unit->isEnemy;
    // The capture may send this figure back to the pool; the callback is kept alive meanwhile.
    if (auto capture = onActive) capture(*unit);
    if (isAlly) {
        DailyMissionSet* missions = Quenzo::Pool::Get<DailyMissionSet>();
        Quenzo::Events::RaiseUpdateDailyMission(this, missions->captureNeutralUnit6.get(), 1);
    }
}
