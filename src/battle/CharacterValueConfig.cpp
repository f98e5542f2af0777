/*
 * Keeps three class records, offers them as a map by class, and can wipe the stored preferences
 * and the player record.
 */
#include "battle/CharacterValueConfig.h"

#include "core/Pool.h"
#include "engine/PreferenceStore.h"
#include "state/PlayerSecret.h"

const std::map<CharacterClass, CharacterConfig>& CharacterValueConfig::CharacterConfigDictionary() {
    // The flag is not cleared again, so a map once built stays as it is.
    if (!m_DictionaryBuilt) {
        m_DictionaryBuilt = true;
        m_Dictionary = {{CharacterClass::PunchMan, punchMan},
                        {CharacterClass::GiantTanker, giantTanker},
                        {CharacterClass::RockThrower, chairThrower}};
    }
    return m_Dictionary;
}

void CharacterValueConfig::ResetPlayerPrefsData() {
    engine::PreferenceStore::Default().DeleteAll();
    Quenzo::Pool::Get<Quenzo::PlayerSecret>()->Init();
}
