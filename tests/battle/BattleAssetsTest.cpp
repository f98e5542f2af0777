// The battle's shipped assets: they load, every unit row of a class that has a unit component names
// a template of the set, and broken copies give errors that name the file and the field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleAssets.h"
#include "battle/UnitTemplateBuilder.h"
#include "state/ConfigAssets.h"
#include "state/RewardConfig.h"
#include "state/UnlockableClassConfig.h"
#include "state/StateTestSupport.h"

namespace {

class BattleAssetsTest : public StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        engine::Settings::SetAssetsFolder(ShippedAssets());
    }
};

TEST_F(BattleAssetsTest, EveryUnitRowOfABuiltClassNamesATemplate) {
    auto templates = BattleAssets::LoadUnitTemplates();
    auto arena = BattleAssets::LoadBattleArena();
    EXPECT_FLOAT_EQ(arena->areaSize.x, 12.0f);
    auto config = Quenzo::ConfigAssets::LoadBaseGameConfig();
    int checked = 0;
    for (const auto& c : config->classTierData) {
        if (!UnitTemplateBuilder::HasCharacter(c->unitClass)) continue;
        for (const auto& row : c->tierConfig) {
            const UnitTemplateData* t = templates->Find(row->unitTemplate);
            ASSERT_NE(t, nullptr) << CharacterClasses::Name(c->unitClass) << " " << row->unitTemplate;
            EXPECT_EQ(t->unitClass, c->unitClass) << row->unitTemplate;
            EXPECT_EQ(t->isBossUnit, CharacterClasses::IsBoss(c->unitClass)) << row->unitTemplate;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
    // The attack clip comes first: its length sets the attack speed.
    EXPECT_EQ(templates->animator->controller->clips.front().name, "Attack");
}

// A class that a card, a reward or the unlock tutorial can hand out must be one the battle builds:
// a bought group of a class without a unit behaviour or template stands on the board with no units.
TEST_F(BattleAssetsTest, EveryClassHandedOutAsAUnitIsBuilt) {
    auto templates = BattleAssets::LoadUnitTemplates();
    auto config = Quenzo::ConfigAssets::LoadBaseGameConfig();
    const auto expectBuilt = [&](const Quenzo::ClassTierData& c, const std::string& where) {
        SCOPED_TRACE(where + ": " + CharacterClasses::Name(c.unitClass));
        EXPECT_TRUE(UnitTemplateBuilder::HasCharacter(c.unitClass));
        for (const auto& row : c.tierConfig) EXPECT_NE(templates->Find(row->unitTemplate), nullptr) << row->unitTemplate;
    };
    const std::pair<const char*, const std::vector<std::shared_ptr<Quenzo::ClassTierData>>*> sets[] = {
        {"classTierData", &config->classTierData},
        {"classDataDefault", &config->classDataDefault->classTierData},
        {"classDatav4", &config->classDatav4->classTierData},
    };
    for (const auto& [name, set] : sets)
        for (const auto& c : *set)
            if (c->weight > 0) expectBuilt(*c, name);
    for (const auto& c : Quenzo::ConfigAssets::LoadUnlockableClassConfig()->unlockableClassList) {
        EXPECT_GT(c->weight, 0) << "the unlock tutorial shows " << CharacterClasses::Name(c->unitClass);
        expectBuilt(*c, "unlockableClassList");
    }
    auto rewards = Quenzo::ConfigAssets::LoadRewardConfig();
    for (const auto* table : {&rewards->normalDailyDatas, &rewards->treasureDatas, &rewards->pvpTreasureReward2})
        for (const auto& row : *table)
            if (!row.IsGold())
                EXPECT_TRUE(UnitTemplateBuilder::HasCharacter(row.character))
                    << "a reward card of " << CharacterClasses::Name(row.character);
}

TEST_F(BattleAssetsTest, BrokenCopiesNameTheFileAndField) {
    const BrokenCopy cases[] = {
        {"config/battle/UnitTemplates.json", R"("unitClass": "PunchMan")", R"("unitClass": "Archer")",
         "templates[0].unitClass"},
        {"config/battle/UnitTemplates.json", R"("name": "Unit_PunchMan_Big")", R"("name": "Unit_PunchMan")",
         "templates[1].name"},
        {"config/battle/UnitTemplates.json", R"("capsuleRadius": 1.5)", R"("capsuleRadius": 0)", "capsuleRadius"},
        {"config/battle/UnitTemplates.json", R"("aoeStances": [
        2
      ])", R"("aoeStances": [
        5
      ])", "templates[0].aoeStances[0]"},
        {"config/battle/UnitTemplates.json", R"("stances": [
        0,
        1
      ])", R"("stances": [])", "templates[0].stances"},
        {"config/battle/UnitAnimator.json", R"("name": "Attack",
      "length": 1.0)", R"("name": "Attack",
      "length": -1.0)", "clips[0].length"},
        {"config/battle/BattleArena.json", R"("x": 12.0)", R"("x": -12.0)", "areaSize"},
    };
    const auto dir = UseCopyOfShippedAssets();
    for (const auto& c : cases)
        ExpectBrokenCopyFails(dir, c, [] {
            BattleAssets::LoadUnitTemplates();
            BattleAssets::LoadBattleArena();
        });
    // An animator whose transition names no state is refused when it loads (its checks are the engine's).
    const auto animator = dir / "config/battle/UnitAnimator.json";
    std::string text = ReadFile(animator);
    text.replace(text.find(R"("to": "Win")"), std::string(R"("to": "Win")").size(), R"("to": "Winner")");
    WriteFile(animator, text);
    engine::Resources::ClearCache();
    try {
        BattleAssets::LoadUnitTemplates();
        ADD_FAILURE() << "loaded";
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(e.File(), animator.string()) << e.what();
        EXPECT_NE(std::string(e.what()).find("Winner"), std::string::npos) << e.what();
    }
}

}  // namespace
