/*
 * Runs each volley from target choice to landing in a slot of its own. LaunchProjectile takes a
 * slot and fills its targets, waits for the release, then Fly builds a sequence that moves the
 * arrows, lands the hits and frees the slot when killed. Slots are found again by id after any
 * delay, since the vector may grow and slots are reused. The arrows and the inherited sequence are
 * shared by all volleys, so the newest one owns them.
 */
#include "battle/CharacterArcher.h"

#include <algorithm>

#include "battle/CharacterEffects.h"
#include "battle/GameController.h"
#include "battle/RangedRules.h"
#include "battle/UnitRules.h"
#include "core/LinqHelper.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"

using engine::Handle;
using engine::Vector3;

void CharacterArcher::DoStart() {
    BaseCharacterRange::DoStart();
    // The copy constructor does not carry the arrows over, so a copied archer collects its own
    // here.
    if (groupBullet.empty())
        for (engine::TrailRenderer* arrow : gameObject().GetComponentsInChildren<engine::TrailRenderer>(true))
            groupBullet.emplace_back(arrow);
}

int CharacterArcher::volleysInFlight() const {
    return static_cast<int>(std::count_if(m_Volleys.begin(), m_Volleys.end(),
                                          [](const Volley& v) { return v.id != 0 && v.sequence.IsActive(); }));
}

CharacterArcher::Volley& CharacterArcher::NewVolley() {
    auto it = std::find_if(m_Volleys.begin(), m_Volleys.end(), [](const Volley& v) { return v.id == 0; });
    // Growing the vector moves the slots, which makes earlier references and pointers to them
    // invalid.
    Volley& v = it != m_Volleys.end() ? *it : m_Volleys.emplace_back();
    // Counting up before use makes the first id 1, so a taken slot never carries the free mark 0.
    v.id = ++m_LastVolleyId;
    v.targets.clear();
    v.sequence = {};
    return v;
}

CharacterArcher::Volley* CharacterArcher::FindVolley(uint64_t id) {
    for (auto& v : m_Volleys)
        if (v.id == id) return &v;
    return nullptr;
}

void CharacterArcher::ChooseTargets(std::vector<Handle<BaseCharacter>>& out) {
    out.clear();
    BaseCharacter* target = currentMoveTarget.Get();
    const UnitList* opponents = OpponentList();
    if (!opponents) return;
    auto live = [](const BaseCharacter* u) { return u && u->IsAlive() && u->isCanTarget; };
    Quenzo::Linq::Where(opponents->items(), m_Candidates,
                        [&](const Handle<BaseCharacter>& h) { return live(h.Get()) && h.Get() != target; });
    if (target) {
        const Vector3 at = target->transform().position();
        Quenzo::Linq::OrderBy(m_Candidates, [at](const Handle<BaseCharacter>& h) {
            return UnitRules::GroundDistance(h->transform().position(), at);
        });
    }
    // With five other opponents this takes the two nearest, and the target becomes the third
    // entry. Without a target nothing was sorted, so the first two in list order are taken.
    for (size_t i = 0; i < m_Candidates.size() && i < kVolleySize - 1; ++i) out.push_back(m_Candidates[i]);
    if (live(target)) out.emplace_back(target);
    m_Candidates.clear();
}

engine::Routine CharacterArcher::LaunchProjectile() {
    if (engine::NavMeshAgent* agent = navMeshAgent()) agent->speed = 0.0f;
    // Only the id is kept across the wait; a reference could dangle if another volley made the
    // vector grow.
    const uint64_t id = NewVolley().id;
    ChooseTargets(FindVolley(id)->targets);
    listCloseEnemy = FindVolley(id)->targets;
    co_await engine::WaitForSeconds{ReleaseWait()};
    // The slot may have been freed meanwhile only by a kill of every volley, which stops this routine.
    if (Volley* volley = FindVolley(id)) Fly(*volley, RemainingTime());
}

void CharacterArcher::Fly(Volley& volley, float remaining) {
    engine::Sequence shot = engine::Tweens::CreateSequence();
    volley.sequence = shot;
    sequence = shot;
    ResetBullet();
    float longest = 0.0f;
    // Targets beyond the number of arrows get no arrow, yet they are still hit, because the
    // landing walks the volley's whole target list.
    const size_t arrows = std::min(volley.targets.size(), groupBullet.size());
    for (size_t i = 0; i < arrows; ++i) {
        const BaseCharacter* target = volley.targets[i].Get();
        engine::TrailRenderer* arrow = groupBullet[i].Get();
        if (!target || !arrow) continue;
        Detach(*arrow);
        arrow->time = remaining;
        arrow->SetEnabled(true);
        arrow->gameObject().SetActive(true);
        const Vector3 aim = target->transform().position();
        arrow->transform().SetEulerAngles(RangedRules::ArrowAngles(aim - arrow->transform().position()));
        // With enough time remaining, targets 10 and 20 units away give flights of 0.2 s and 0.4
        // s, and both are hit at 0.4 s. With 0.3 s remaining the second flight is cut to 0.3 s, so
        // that arrow flies faster.
        const float f = RangedRules::FlightTime(Vector3::Distance(transform().position(), aim), RangedRules::kArrowSpeed,
                                                remaining);
        arrow->time = f;
        shot.Insert(0.0f, engine::Tweens::Move(arrow->transform(), aim + Vector3::Up() * kArrowHeight, f)
                              .SetEase(engine::Ease::Linear));
        longest = std::max(longest, f);
    }
    Handle<CharacterArcher> self(this);
    const uint64_t id = volley.id;
    // The handle covers an archer destroyed in flight, and the id covers a slot that was freed or
    // given to a newer volley.
    shot.InsertCallback(longest, [self, id] {
        CharacterArcher* u = self.Get();
        if (!u) return;
        if (Volley* v = u->FindVolley(id)) u->HitTargets(v->targets);
    });
    shot.InsertCallback(0.0f, [self] {
        if (CharacterArcher* u = self.Get()) u->isFiring = false;
    });
    shot.OnKill([self, id] {
        CharacterArcher* u = self.Get();
        if (!u) return;
        Volley* v = u->FindVolley(id);
        if (!v) return;
        // A newer volley may have replaced the shared sequence by now, and that one must stay.
        if (u->sequence == v->sequence) u->sequence = {};
        v->id = 0;
        v->sequence = {};
        v->targets.clear();
    });
    shot.Play();
}

// The damage is read once, so all targets of the volley take the same amount. The list may be the
// slot's own, which a kill empties during the loop; the size test then ends it.
void CharacterArcher::HitTargets(const std::vector<Handle<BaseCharacter>>& targets) {
    const float damage = DamageDealToEnemy();
    CharacterEffects* effects = gameController() ? gameController()->characterEffects() : nullptr;
    // A hit may end the battle and kill this volley: the list is walked by index and read afresh.
    for (size_t i = 0; i < targets.size(); ++i) {
        BaseCharacter* u = targets[i].Get();
        if (!u || !u->IsAlive()) continue;
        u->TakeDamage(damage);
        if (effects) effects->Play(3, u->transform().position());
    }
    for (const auto& h : groupBullet)
        if (engine::TrailRenderer* arrow = h.Get()) Hide(*arrow);
    if (engine::NavMeshAgent* agent = navMeshAgent()) agent->speed = kFightSpeed;
}

void CharacterArcher::OnBulletHit() { HitTargets(listCloseEnemy); }

void CharacterArcher::ResetBullet() {
    for (const auto& h : groupBullet)
        if (engine::TrailRenderer* arrow = h.Get()) ReturnToHand(*arrow);
}

void CharacterArcher::KillShots() {
    // Each kill frees its slot (OnKill); the slots themselves stay where they are.
    for (size_t i = 0; i < m_Volleys.size(); ++i)
        if (m_Volleys[i].id != 0) {
            // A copy is killed because OnKill resets the slot's own sequence during the call. The
            // clearing below also frees a volley still waiting for its release, which has no
            // OnKill yet.
            engine::Sequence shot = m_Volleys[i].sequence;
            shot.Kill();
            m_Volleys[i].id = 0;
            m_Volleys[i].targets.clear();
        }
    sequence.Kill();
    sequence = {};
}
