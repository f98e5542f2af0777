#pragma once
// Ranged units stand back and throw. The fire cycle: with a live target and no shot under way the
// unit plays an attack stance, waits for the release frame of the throw (0.55 / a seconds, a being
// the animator's "attackSpeed" read at each use), then flies its projectile (a trail held in the
// hand) to the target in a tween sequence:
//   (a) the projectile back in the hand and out of it again, its trail time the rest of the attack
//       r = secondPerAttack / speedMultiply - 0.55 / a;
//   (b) the flight, f = clamp(d / 10, 0, max(r, 0)) seconds for a target d away, along a cubic
//       Bezier from the hand to 1 above the target (P1 = P0, P2 the midpoint raised by d);
//   (c) OnBulletHit: the damage lands on the target wherever it is by then (projectiles do not
//       collide), and the hit effect plays below the projectile;
//   (d) ResetBullet: the projectile back in the hand, at the local pose it had when the unit started;
//   (e) the shot is over: the next one starts at the unit's next update.
// A shot of the base classes lasts 0.55 / a + f seconds.
//
// Walking in the unit is not targetable; the trigger tagged `archerActiveTag` of Game makes it
// targetable and fighting (a fixture without the A/B application must set the tag, or ranged units
// never fight). A "car" runs it over unless it is a neutral that just joined. There are no stay or
// exit handlers. Game over, revive and destroy stop the shot and return the projectile to the hand.
#include "battle/BaseCharacter.h"
#include "engine/Routine.h"
#include "engine/Sequence.h"
#include "engine/TrailRenderer.h"

class BaseCharacterRange : public BaseCharacter {
public:
    static constexpr const char* kCarTag = "car";
    static constexpr float kFightSpeed = 0.5f;  // navigation speed while fighting

    bool isFiring = false;  // a shot is under way: no new shot starts
    // The projectile: the first trail renderer below the unit (inactive ones included), its parent
    // in the hand and its local pose there, captured when the unit first starts.
    engine::Handle<engine::TrailRenderer> bullet;
    engine::Handle<engine::GameObject> bulletOldParent;
    engine::Vector3 bulletOriginalPosition{};
    engine::Vector3 bulletOriginalRotation{};
    engine::Sequence sequence;  // the running shot

    ::CharacterWeaponType CharacterWeaponType() const override { return ::CharacterWeaponType::Ranger; }
    void DoStart() override;
    void DoUpdate() override;
    void OnGameOver() override;
    void StartFight(float barPercentage, StrengthBarType type, float damageMultiplier) override;
    void ContinueFight() override;
    void Celebrate() override;
    void OnSetDestroy() override;

    void OnTriggerEnter(engine::Collider& other) override;

    void StartFire();
    virtual engine::Routine LaunchProjectile();
    virtual void OnBulletHit();
    virtual void ResetBullet();

    BaseCharacterRange() = default;
    BaseCharacterRange(const BaseCharacterRange& other) : BaseCharacter(other) {}

protected:
    // The animator's "attackSpeed" now (1 without an animator).
    float AttackSpeed() const;
    float ReleaseWait() const;
    float RemainingTime() const;
    // Out of the hand, keeping its world pose.
    static void Detach(engine::TrailRenderer& trail);
    // Shown, trail time 0, under the captured parent at the captured local pose.
    void ReturnToHand(engine::TrailRenderer& trail) const;
    // Hidden and not drawn.
    static void Hide(engine::TrailRenderer& trail);
    // Every shot in flight killed (the running one for the base classes).
    virtual void KillShots();
    // Game over, revive and destroy: the routines stopped, the shots killed, the projectile home.
    void StopShooting();

private:
    // Builds and plays the sequence of one shot toward `target`.
    void FlyTo(BaseCharacter& target, float remaining);
};
