#pragma once
// The developer's level-design test: while the engine preference "TestLevelDesign" is 1, each level
// set-up builds the enemy army from the level file in textLevel instead of the formulas. When its
// object starts it becomes the instance and hides its own object; when the object is destroyed it
// sets the preference back to 0, so a test run lasts until the scene ends.
#include <optional>

#include "balance/FileLevelBoss.h"
#include "engine/Component.h"
#include "engine/Resources.h"

class LevelDesignManager : public engine::Component {
public:
    static constexpr const char* kPreferenceKey = "TestLevelDesign";

    static LevelDesignManager* instance;
    std::optional<engine::TextAsset> textLevel;

    void Start() override;
    void OnDestroy() override;

    bool IsRunningTest() const;
    // The level file's units, each through loadUnit; nothing without a text.
    void LoadLevel(const FileLevelBoss::LoadUnit& loadUnit) const;
    static void ResetForTests() { instance = nullptr; }
};
