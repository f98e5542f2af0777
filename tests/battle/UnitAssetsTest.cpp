// The units' shipped assets beyond the melee set (the materials, the shared effects' particle
// templates, the ranged templates and the grenade's blast): they load as the game expects them, and
// broken copies give errors that name the file and field.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "battle/BattleAssets.h"
#include "state/StateTestSupport.h"

namespace {

// Loads the shipped asset files through the BattleAssets loaders and checks both outcomes: the
// real files give the values the battle code relies on, and damaged copies are refused. SetUp
// first runs the shared state set-up and then points the asset folder at the shipped files, which
// the first test reads directly. The second test switches to a copy of that folder, edits one
// piece of text per case and expects an error that names the spot. A deliberate change to the
// shipped data therefore needs a matching change in the expected numbers or search texts here.
class UnitAssetsTest : public StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        engine::Settings::SetAssetsFolder(ShippedAssets());
    }
};

TEST_F(UnitAssetsTest, ShippedMaterialsEffectTemplatesAndBlastLoad) {
    const auto materials = BattleAssets::LoadCharacterMaterials();
    std::set<int> ids;
    for (const auto& slot : CharacterMaterialsValue::Slots()) {
        // Slots() pairs a name with a pointer to member, so this loop reaches a new material
        // without a change here, as long as it is listed in Slots().
        const engine::MaterialRef& m = (*materials).*slot.member;
        ASSERT_NE(m, nullptr) << slot.name;
        EXPECT_EQ(m->name, slot.name);
        ids.insert(m->id);
    }
    // A set drops duplicates, so two materials sharing an id would leave it smaller than the slot
    // list.
    EXPECT_EQ(ids.size(), CharacterMaterialsValue::Slots().size()) << "every material its own id";

    const auto effects = BattleAssets::LoadCharacterEffects();
    // The indices the code plays (0 hit, 3 projectile hit, 6 grenade), and a second template only for 6.
    ASSERT_EQ(effects->particleSystemsTemplates.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        // An unplayed index must be empty, not just unused: has_value() is compared with played in
        // both directions. The size assertion above keeps the indexing within bounds.
        const bool played = i == 0 || i == 3 || i == 6;
        EXPECT_EQ(effects->particleSystemsTemplates[i].has_value(), played) << i;
        if (played) {
            // A played template must not loop. The short circuit on played matters, since
            // dereferencing an empty optional is undefined.
            EXPECT_FALSE(effects->particleSystemsTemplates[i]->loop) << i;
        }
    }
    ASSERT_EQ(effects->particleSystemsTemplates2.size(), 7u);
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(effects->particleSystemsTemplates2[i].has_value(), i == 6) << i;

    const auto blast = BattleAssets::LoadAoeRangeUnitConfig();
    EXPECT_FLOAT_EQ(blast->aoeRadius, 1.5f);
    EXPECT_FLOAT_EQ(blast->maxBlastDistance, 6.0f);
    EXPECT_FLOAT_EQ(blast->bombTweenConfigNormal.pushBackDistance, 1.5f);
    EXPECT_FLOAT_EQ(blast->bombTweenConfigBoss.duration, 0.2f);
    // The ranged templates hold their projectiles and use the animator without clip events.
    const auto templates = BattleAssets::LoadUnitTemplates();
    for (const char* name : {"Unit_RockThrower", "Unit_GrenadeThrower_Big", "Unit_Archer", "Unit_BossRockThrower"}) {
        const UnitTemplateData* t = templates->Find(name);
        ASSERT_NE(t, nullptr) << name;
        ASSERT_NE(t->animator, nullptr) << name;
        for (const auto& clip : t->animator->controller->clips) EXPECT_TRUE(clip.events.empty()) << name;
        // The archer holds three projectiles and the other three names one, which is the same rule
        // the broken "projectiles": 2 case below violates.
        EXPECT_EQ(t->projectiles, t->unitClass == CharacterClass::Archer ? 3 : 1) << name;
    }
}

TEST_F(UnitAssetsTest, BrokenCopiesNameTheFileAndField) {
    // A case gives the file, a text in it, the replacement and the field the error must name. The
    // texts are matched to the shipped formatting, line breaks and indentation included, so
    // reformatting a JSON file can break a case. Two cases remove a field and expect unitClass in
    // the error, because what is missing only matters for that class of unit.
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
        {"config/battle/AoeRangeUnitConfig.json", R"("aoeRadius": 1.5)", R"("aoeRadius": -1)", "aoeRadius"},
        {"config/battle/AoeRangeUnitConfig.json", R"("duration": 0.2)", R"("duration": -0.2)",
         "bombTweenConfigBoss.duration"},
        {"config/battle/UnitTemplates.json", R"("projectiles": 3)", R"("projectiles": 2)", "templates[13].projectiles"},
        {"config/battle/UnitTemplates.json", R"("projectiles": 1,
      "animator": "config/battle/UnitAnimatorRange"
    },)", R"("animator": "config/battle/UnitAnimatorRange"
    },)", "templates[9].unitClass"},
        {"config/battle/UnitTemplates.json", R"(,
      "aoeRangeUnitConfig": "config/battle/AoeRangeUnitConfig")", "", "templates[11].unitClass"},
    };
    const auto dir = UseCopyOfShippedAssets();
    // The lambda runs all four loaders for each case, so the table needs no link between a file
    // and its loader.
    for (const auto& c : cases)
        ExpectBrokenCopyFails(dir, c, [] {
            BattleAssets::LoadCharacterMaterials();
            BattleAssets::LoadCharacterEffects();
            BattleAssets::LoadAoeRangeUnitConfig();
            BattleAssets::LoadUnitTemplates();
        });
}

}  // namespace
