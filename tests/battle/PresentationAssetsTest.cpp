// The presentation's shipped assets (the units' materials, the shared effects' particle templates):
// they load as the game expects them, and broken copies give errors that name the file and field.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "battle/BattleAssets.h"
#include "state/StateTestSupport.h"

namespace {

// Tests on the shipped asset files themselves, so a change to one of those files can fail here
// without any change in code.
class PresentationAssetsTest : public StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        // Set after the base set-up, so that this folder is the one in force when a test loads its
        // assets.
        engine::Settings::SetAssetsFolder(ShippedAssets());
    }
};

TEST_F(PresentationAssetsTest, ShippedMaterialsAndEffectTemplatesLoad) {
    const auto materials = BattleAssets::LoadCharacterMaterials();
    std::set<int> ids;
    for (const auto& slot : CharacterMaterialsValue::Slots()) {
        // Each slot pairs a name with a pointer to member, so a slot added to the table is checked
        // here without a change to the test.
        const engine::MaterialRef& m = (*materials).*slot.member;
        ASSERT_NE(m, nullptr) << slot.name;
        EXPECT_EQ(m->name, slot.name);
        ids.insert(m->id);
    }
    EXPECT_EQ(ids.size(), CharacterMaterialsValue::Slots().size()) << "every material its own id";

    const auto effects = BattleAssets::LoadCharacterEffects();
    // The indices the code plays (0 hit, 3 projectile hit, 6 grenade), and a second template only for 6.
    ASSERT_EQ(effects->particleSystemsTemplates.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        const bool played = i == 0 || i == 3 || i == 6;
        EXPECT_EQ(effects->particleSystemsTemplates[i].has_value(), played) << i;
        // A looping effect would not finish by itself, and its pooled instance would then never be
        // free to play again.
        if (played) EXPECT_FALSE(effects->particleSystemsTemplates[i]->loop) << i;
    }
    ASSERT_EQ(effects->particleSystemsTemplates2.size(), 7u);
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(effects->particleSystemsTemplates2[i].has_value(), i == 6) << i;
}

TEST_F(PresentationAssetsTest, BrokenCopiesNameTheFileAndField) {
    // Each row gives the file, the exact text to find in it, the text to put in its place and the
    // field the error must name. The search text has to follow the shipped file to the letter, so
    // reformatting that file breaks the row. A colour part of 1.1 is reported with its index, a
    // missing part under the colour's own name.
    const BrokenCopy cases[] = {
        {"config/battle/CharacterMaterials.json", R"("allyDead": {"id": 2,)", R"("allyDead": {"id": 1,)",
         "allyDead.id"},
        {"config/battle/CharacterMaterials.json", R"("allyFlat": {"id": 3,)", R"("allyFlt": {"id": 3,)", "allyFlat"},
        {"config/battle/CharacterMaterials.json", R"("itemGold": {"id": 34, "color": [1.0, 0.8, 0.1]})",
         R"("itemGold": {"id": 34, "color": [1.0, 0.8, 1.1]})", "itemGold.color[2]"},
        {"config/battle/CharacterMaterials.json", R"("itemGold": {"id": 34, "color": [1.0, 0.8, 0.1]})",
         R"("itemGold": {"id": 34, "color": [1.0, 0.8]})", "itemGold.color"},
        {"config/battle/CharacterEffects.json", R"({"name": "Effect_Hit", "duration": 0.5,)",
         R"({"name": "Effect_Hit", "duration": 0,)", "particleSystemsTemplates[0].duration"},
        {"config/battle/CharacterEffects.json", R"({"name": "Effect_GrenadeExplosionSimple",)", R"({"name": "",)",
         "particleSystemsTemplates2[6].name"},
    };
    const auto dir = UseCopyOfShippedAssets();
    for (const auto& c : cases)
        ExpectBrokenCopyFails(dir, c, [] {
            // Both loaders run for each case, so a row need not say which one it is for. In the
            // effects rows the materials must load without error first.
            BattleAssets::LoadCharacterMaterials();
            BattleAssets::LoadCharacterEffects();
        });
}

}  // namespace
