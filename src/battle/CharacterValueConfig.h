#pragma once
// An older configuration asset that the code still declares: statistics of three classes from
// before the unit table of Game, which is what the game reads instead. GameController holds one.
#include <map>

#include "state/CharacterClass.h"

struct CharacterConfig {
    float hitPoint = 0.0f;
    float attack = 0.0f;
    float bounty = 0.0f;
    float secondPerAttack = 0.0f;
};

class CharacterValueConfig {
public:
    CharacterConfig punchMan;
    CharacterConfig giantTanker;
    CharacterConfig chairThrower;

    // PunchMan -> punchMan, GiantTanker -> giantTanker, RockThrower -> chairThrower, built on first
    // use (copies of the three records as they were then).
    const std::map<CharacterClass, CharacterConfig>& CharacterConfigDictionary();

    // Editor action: every key of the engine's preference store deleted, and the player record
    // (Pool's) back to a new player.
    static void ResetPlayerPrefsData();

private:
    std::map<CharacterClass, CharacterConfig> m_Dictionary;
    bool m_DictionaryBuilt = false;
};
