#pragma once
// What the road-box predictor reads of the unit under test, besides the position of its scene
// object: its side and whether it has been sent toward the battle area. The unit class implements it.
class IRoadUnit {
public:
    virtual ~IRoadUnit() = default;
    virtual bool IsEnemyUnit() const = 0;
    // The unit has left its board (BaseCharacter::isActive).
    virtual bool IsSentToBattle() const = 0;
};
