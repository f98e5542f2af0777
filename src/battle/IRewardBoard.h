#pragma once
// What the claim-reward path needs of the player's board: the count of owned empty slots and the
// unlock of the next slot of the unlock order (nothing when every slot is unlocked). Units are
// placed through "GamePlay.SPAWN_UNITS_BUY", not through this interface.

class IRewardBoard {
public:
    virtual ~IRewardBoard() = default;
    virtual int GetCountEmptySpawnPosition() = 0;
    virtual void UnlockNextSlot() = 0;
};
