#pragma once
// The archer fires volleys of up to three arrows: at its target and at the two opponents nearest to
// that target. A volley:
// 1. navigation speed 0; its targets are chosen: the live targetable opponents but the target, in
//    list order, sorted by |dx| + |dz| to the target with the list helpers' in-place sort (not
//    stable: among equal distances only the first is the earliest in the list); the first two,
//    then the target (when it is live and targetable) last;
// 2. after the release wait (0.55 / a) every arrow is reset; arrow i leaves the hand toward target
//    i, turned along its way, and flies straight to 0.5 above where the target stands then, in
//    f_i = clamp(distance / 50, 0, max(r, 0)) seconds, all from the start of the volley's sequence;
// 3. the shot is over at the start of the sequence (the archer may fire again at its next update,
//    about 0.55 / a after the last volley, whatever its secondPerAttack), and after the longest
//    flight every live target of the volley is hit and gets the projectile-hit effect; the arrows
//    are hidden and navigation speed is 0.5 again.
//
// Each volley keeps its own targets and sequence: a newer volley does not redirect the hits of one
// still in flight. listCloseEnemy and `sequence` hold the newest volley's; a volley that ends
// clears `sequence` only while it still holds it. Game over, revive and destroy kill every volley
// in flight. A new volley resets all arrows, those of a volley still in flight included.
#include <cstdint>
#include <vector>

#include "battle/BaseCharacterRange.h"

class CharacterArcher : public engine::Cloneable<CharacterArcher, BaseCharacterRange> {
public:
    static constexpr int kVolleySize = 3;
    static constexpr float kArrowHeight = 0.5f;

    // The arrows: the trail renderers below the archer, in order (at least three; the first is the
    // base projectile whose captured pose every arrow returns to).
    std::vector<engine::Handle<engine::TrailRenderer>> groupBullet;

    ::CharacterClass CharacterClass() const override { return ::CharacterClass::Archer; }
    void DoStart() override;
    engine::Routine LaunchProjectile() override;
    // Hits the newest volley's targets (listCloseEnemy); each volley's sequence hits its own.
    void OnBulletHit() override;
    void ResetBullet() override;

    // The volleys whose arrows fly (released, not landed yet).
    int volleysInFlight() const;

    CharacterArcher() = default;
    CharacterArcher(const CharacterArcher& other) : Cloneable(other) {}

protected:
    void KillShots() override;

private:
    struct Volley {
        uint64_t id = 0;  // 0: a free slot
        std::vector<engine::Handle<BaseCharacter>> targets;
        engine::Sequence sequence;
    };
    // A free slot (slots are reused, so their target lists keep their room).
    Volley& NewVolley();
    Volley* FindVolley(uint64_t id);
    void ChooseTargets(std::vector<engine::Handle<BaseCharacter>>& out);
    void Fly(Volley& volley, float remaining);
    void HitTargets(const std::vector<engine::Handle<BaseCharacter>>& targets);

    std::vector<Volley> m_Volleys;
    uint64_t m_LastVolleyId = 0;
    std::vector<engine::Handle<BaseCharacter>> m_Candidates;  // scratch of the target choice
};
