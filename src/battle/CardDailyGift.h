#pragma once
// The reward card face: a unit with stars, gold, a treasure or gems.
//
// Stars: the star group holds five slots (its children, in order), each with three style children.
// Up to five stars, slot i is shown for i < stars in style 0; six to ten stars show every slot,
// style 2 for i < stars - 5 and style 1 for the others (five slots, two colours, up to ten stars).
// More than ten logs the error "star > 10" and leaves the slots as they were.
#include <cstdint>

#include "battle/CardUnlock.h"
#include "engine/Object.h"

class CardDailyGift : public CardUnlock {
public:
    static constexpr int kMaxStar = 10;

    engine::Handle<engine::GameObject> coinParent;
    engine::Handle<engine::GameObject> coin;
    engine::Handle<engine::GameObject> treasure;
    engine::Handle<engine::GameObject> star;       // the group of star slots
    engine::Handle<engine::GameObject> gemParent;  // may be absent

    using CardUnlock::SetCharacterClass;
    // The class's art and texts with `star` stars (stars hidden for one or none).
    void SetCharacterClass(CharacterClass characterClass, int numStar);
    // Gold or a treasure: "Gold" / "Treasure", "Get <amount> gold".
    void SetCoin(bool isTreasure, int64_t amount);
    // "Gem", "Get <amount> gem".
    void SetGem(int64_t amount);
    void ActiveStar(bool isActive, int numStar);

    bool isActiveStar() const { return m_IsActiveStar; }

private:
    void HideClassArt();

    bool m_IsActiveStar = false;
};
