// The talents controller's upgrades and its console commands.
#include <gtest/gtest.h>

#include "battle/UpgradeTalentController.h"
#include "core/CheatCode.h"
#include "core/EventController.h"
#include "core/Pool.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "services/HubTestSupport.h"
#include "services/ModuleController.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"

namespace {

using QuenzoModules::CheatCode;
using T = TalentType;

// Runs the talents controller together with a real cheat console and checks upgrades made by
// direct calls and by console buttons. SetUp builds the object tree between BeginLoad and EndLoad,
// hands the controller its talent table, and only then calls its awake and start steps by hand.
// Both routes end in the player's level dictionary and in buy_talent events collected by the
// sinks, which is where the tests look for results.
class UpgradeTalentControllerTest : public services_test::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        engine::Log::SetConsoleEnabled(false);
        Build();
        runtime->BeginLoad();
        auto* modules = engine::GameObject::Create("ModuleController", host);
        modules->AddComponent<QuenzoModules::ModuleController>();
        QuenzoModules::ModuleController::SetModuleFinders(
            [](engine::GameObject& root) -> engine::Component* { return root.GetComponentInChildren<CheatCode>(true); }, nullptr);
        console = engine::GameObject::Create("CheatCode", modules)->AddComponent<CheatCode>();
        auto table = std::make_shared<TalentItemEntity>();
        table->CreateTemporaryData();
        talents = engine::GameObject::Create("UpgradeTalentController", host)->AddComponent<UpgradeTalentController>();
        // Both table versions share one object, so the results do not depend on which version the
        // controller reads.
        talents->talentItemEntityV1 = talents->talentItemEntityV2 = table;
        runtime->EndLoad();
        talents->BehaviourAwake();
        talents->BehaviourStart();
        // A fixed seed makes the random draws the same on every run.
        engine::Random::InitState(4);
    }
    Quenzo::PlayerSecret& player() { return *Quenzo::Pool::Get<Quenzo::PlayerSecret>(); }
    // A talent that was never raised has no entry in the dictionary, which counts as level 0.
    int Level(T t) {
        const int* level = player().talentLevelDictionary.Find(t);
        return level ? *level : 0;
    }

    CheatCode* console = nullptr;
    UpgradeTalentController* talents = nullptr;
};

// The count typed into the level-up entry repeats the upgrade, with Random drawing anew for each
// step, so 3 gives three levels and three events, possibly on different talents.
TEST_F(UpgradeTalentControllerTest, ConsoleLevelsUpTheChosenTalentCountTimes) {
    auto choose = console->GetCheatCodeParam(UpgradeTalentController::kChooseTalentEntry);
    auto levelUp = console->GetCheatCodeParam(UpgradeTalentController::kLevelUpTalentEntry);
    ASSERT_NE(choose, nullptr);
    ASSERT_NE(levelUp, nullptr);
    EXPECT_EQ(choose->dropdownParam.selected(), "Random");
    EXPECT_EQ(choose->dropdownParam.options.size(), 12u);
    choose->action(*choose);  // the drop-down's own button does nothing
    EXPECT_EQ(TalentTable::UpgradeTalentCount(player()), 0);

    levelUp->inputParams[0].value = "3";
    engine::LogCapture log;
    levelUp->action(*levelUp);
    EXPECT_EQ(TalentTable::UpgradeTalentCount(player()), 3) << "three separate draws";
    EXPECT_EQ(sinks->Count("buy_talent"), 3);
    EXPECT_TRUE(log.Contains("talent Choose:"));
    // The button shows the last talent with its level.
    const auto colon = levelUp->buttonText.find(": ");
    ASSERT_NE(colon, std::string::npos);
    // The draw is random, so the test reads the talent's name back from the button text and
    // compares the level shown with the stored one.
    const auto last = TalentTypes::Parse(levelUp->buttonText.substr(0, colon));
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(levelUp->buttonText.substr(colon + 2), std::to_string(Level(*last)));

    // A talent asked for by name rises past its maximum; its value stays the maximum's.
    choose->dropdownParam.value = static_cast<int>(T::SlowerStrengthBar);
    levelUp->inputParams[0].value = "25";
    levelUp->action(*levelUp);
    EXPECT_EQ(Level(T::SlowerStrengthBar), 25);
    EXPECT_EQ(levelUp->buttonText, "SlowerStrengthBar: 25");
    // The level is stored as 25, but the value is looked up with a cap, so levels past the maximum
    // add nothing.
    EXPECT_FLOAT_EQ(talents->GetTalentValue(T::SlowerStrengthBar), 20.0f);
}

TEST_F(UpgradeTalentControllerTest, UpgradeEventsAndNothingToDraw) {
    // The event reports the player level plus one, so 9 here appears as level=10 below.
    player().level = 9;
    EXPECT_EQ(talents->UpgradeTalent(T::AttackMelee), T::AttackMelee);
    ASSERT_EQ(sinks->events.size(), 1u) << "one event";
    EXPECT_EQ(sinks->events[0], "buy_talent talent_id=1 talent_level=1 level=10 level_offset=0");
    // A count of 0 upgrades nothing and returns the request unchanged. The event count at the end
    // shows that it sent nothing.
    EXPECT_EQ(talents->UpgradeTalent(T::Random, 0), T::Random);
    EXPECT_EQ(talents->UpgradeTalent(T::None), T::None) << "None raises nothing";
    EXPECT_FALSE(player().talentLevelDictionary.ContainsKey(T::None));

    // kAll also holds entries that are not talents, so they are filtered out before the level is
    // set.
    for (T t : TalentTypes::kAll)
        if (TalentTypes::IsTalent(t)) player().talentLevelDictionary.Set(t, 20);
    const auto before = player().talentLevelDictionary;
    EXPECT_TRUE(talents->IsUpgradeMax());
    EXPECT_FALSE(talents->IsAnyTalentDrawable());
    // With nothing left to draw the result is None, not Random, which lets a caller tell a failed
    // draw from a count of 0.
    EXPECT_EQ(talents->UpgradeTalent(T::Random), T::None);
    EXPECT_EQ(player().talentLevelDictionary, before);
    EXPECT_EQ(sinks->Count("buy_talent"), 1) << "no event for a draw of nothing";
}

}  // namespace
