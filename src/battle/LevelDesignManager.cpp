/*
 * Publishes the level-design manager, answers from the preference store whether a test is on, and
 * hands the text asset to the level file loader.
 */
#include "battle/LevelDesignManager.h"

#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"

LevelDesignManager* LevelDesignManager::instance = nullptr;

void LevelDesignManager::Start() {
    instance = this;
    gameObject().SetActive(false);
}

void LevelDesignManager::OnDestroy() {
    engine::PreferenceStore::Default().SetInt(kPreferenceKey, 0);
    // A manager that started later keeps its place as the instance.
    if (instance == this) instance = nullptr;
}

bool LevelDesignManager::IsRunningTest() const { return engine::PreferenceStore::Default().GetInt(kPreferenceKey, 0) == 1; }

void LevelDesignManager::LoadLevel(const FileLevelBoss::LoadUnit& loadUnit) const {
    if (textLevel) FileLevelBoss::LoadFileLevel(textLevel->text, loadUnit);
}
