#pragma once
// The parts of a headless battle's state hash that every run hashes the same way: a unit (class,
// tier, hit points, world position) and the random sources (the engine's global generator and the
// process-wide generator of RandomUtils).
#include "battle/Fnv1a.h"

class BaseCharacter;

namespace BattleStateHash {
void Unit(Fnv1a& h, const BaseCharacter& unit);
void RandomSources(Fnv1a& h);
}  // namespace BattleStateHash
