/*
 * Turns a grenade hit into a blast: the target's position fixes the centre, opponents near it are
 * collected into one reused list, and each is sent flying by its own explosion tween. The damage
 * is dealt in that tween's landing callback, not at the moment of the hit, so both ends of the
 * callback are held by handle.
 */
#include "battle/CharacterGrenadeThrower.h"

#include "battle/CharacterEffects.h"
#include "battle/GameController.h"
#include "battle/RangedRules.h"
#include "core/LinqHelper.h"
#include "state/Game.h"

using engine::Handle;
using engine::Vector3;

const AoeRangeUnitConfig& CharacterGrenadeThrower::Config() const {
    static const AoeRangeUnitConfig kDefaults;
    return aoeRangeUnitConfig ? *aoeRangeUnitConfig : kDefaults;
}

void CharacterGrenadeThrower::OnBulletHit() {
    BaseCharacter* target = currentMoveTarget.Get();
    if (!target) return;
    const AoeRangeUnitConfig& config = Config();
    const Vector3 at = target->transform().position();
    if (const UnitList* opponents = OpponentList())
        Quenzo::Linq::Where(opponents->items(), m_Victims, [&](const Handle<BaseCharacter>& h) {
            const BaseCharacter* u = h.Get();
            return u && u->IsAlive() && RangedRules::IsBlastVictim((u->transform().position() - at).SqrMagnitude(),
                                                                  config.aoeRadius);
        });
    if (GameController* gc = gameController())
        if (CharacterEffects* effects = gc->characterEffects()) effects->Play(6, at, {1, 1, 1});
    // With no grenade object left, the knock-back starts from the thrower's own position.
    const engine::TrailRenderer* grenade = bullet.Get();
    const Vector3 from = grenade ? grenade->transform().position() : transform().position();
    const bool bounce = game().isBoomBounceImpact;
    Handle<CharacterGrenadeThrower> self(this);
    // A landing may end the battle; the victims were gathered first, into this unit's own list.
    for (size_t i = 0; i < m_Victims.size(); ++i) {
        // A landing callback run by an earlier pass may have removed this unit, so the handle is
        // resolved again.
        BaseCharacter* victim = m_Victims[i].Get();
        if (!victim) continue;
        const BombTweenConfig& flight =
            !victim->IsBossUnit && bounce ? config.bombTweenConfigNormal : config.bombTweenConfigBoss;
        Handle<BaseCharacter> landing(victim);
        victim->StartExplosionTween(from, config.maxBlastDistance, flight, [self, landing] {
            CharacterGrenadeThrower* thrower = self.Get();
            BaseCharacter* u = landing.Get();
            if (thrower && u) u->TakeDamage(thrower->DamageDealToEnemy());
        });
    }
    // Without an opponent list the gathering step is skipped, so leftovers would be hit again by
    // the next grenade.
    m_Victims.clear();
}
