// The talents controller is the talent value source of every reader: the units' statistics (allies
// only), the kill gold, the card price, the strength bar and the dispatch count.
#include <gtest/gtest.h>

#include "BattleTestSupport.h"
#include "balance/FormulaController.h"
#include "balance/GameTalentValueSource.h"
#include "battle/UpgradeTalentController.h"
#include "core/Pool.h"
#include "state/Game.h"
#include "state/PlayerSecret.h"

namespace {

using T = TalentType;

// Sets up a battle with a talents controller whose table holds round numbers, writes levels into
// the player's record, and compares what the different readers make of the resulting values. The
// controller is given its table before its awake and start are called by hand. Readers are asked
// through Game, the game controller or a value source, not through the controller's own pointer,
// which is why one of them can outlive it.
class TalentReadersTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // Every talent is worth 2 per level, the price discount 10 at level 1, the dispatch 1.5 + i.
        auto table = std::make_shared<TalentItemEntity>();
        table->CreateTemporaryData();
        for (auto& row : table->Params) {
            // The index in levelParams is the level: AttackMelee at level 5 is worth 2 x 5 = 10,
            // and the dispatch at level 1 gives 1.5 + 1 = 2.5.
            for (std::size_t i = 0; i < row.levelParams.size(); ++i) {
                const float level = static_cast<float>(i);
                row.levelParams[i].value = row.talentType == T::LowerUnitPrice     ? 10.0f * level
                                           : row.talentType == T::NumGroupAllySend ? 1.5f + level
                                                                                   : 2.0f * level;
            }
        }
        talents = engine::GameObject::Create("UpgradeTalentController", scene.host.Get())->AddComponent<UpgradeTalentController>();
        talents->talentItemEntityV1 = table;
        talents->talentItemEntityV2 = table;
        talents->BehaviourAwake();
        talents->BehaviourStart();
    }
    Quenzo::PlayerSecret& player() { return *Quenzo::Pool::Get<Quenzo::PlayerSecret>(); }
    Quenzo::Game& game() { return *Quenzo::Pool::Get<Quenzo::Game>(); }
    void SetLevel(T talent, int level) { player().talentLevelDictionary.Set(talent, level); }

    UpgradeTalentController* talents = nullptr;
};

TEST_F(TalentReadersTest, EveryReaderReadsTheController) {
    SetLevel(T::AttackMelee, 5);       // +10 %
    SetLevel(T::HitPointMelee, 10);    // +20 %
    SetLevel(T::MoreGoldIncrease, 3);  // +6 %
    SetLevel(T::LowerUnitPrice, 1);    // -10 %
    SetLevel(T::SlowerStrengthBar, 4); // -8 %
    SetLevel(T::NumGroupAllySend, 1);  // 2.5 groups

    BaseCharacter* ally = AddPunchMan(true, 0.0f, 0.0f);
    BaseCharacter* enemy = AddPunchMan(false, 0.0f, 10.0f);
    ASSERT_TRUE(ally && enemy);
    // Both units are PunchMan, so the ally's configured values also serve as the base the enemy is
    // held to.
    const float attack = ally->characterConfig->attack;
    const float hp = ally->characterConfig->hitPoint;
    struct Row {
        const char* reader;
        float actual;
        float expected;
    };
    game().fixedMoneyVer = 1;
    game().goldPerCard = 220;
    game().isHaveDispatchTalent = true;
    // Percent talents become factors: 10 gives 1.1, and the reverse multiplier turns 8 into 1 -
    // 0.08 = 0.92. The price is 220 less 10 %, which is 198, and 2.5 groups per dispatch come out
    // as 2.
    const Row rows[] = {
        {"ally melee attack", ally->DamageDealToEnemy(), attack * 1.1f},
        {"enemy attack unchanged", enemy->DamageDealToEnemy(), attack},
        {"ally melee hit points", ally->maxHitPoint, hp * 1.2f},
        {"enemy hit points unchanged", enemy->maxHitPoint, hp},
        {"kill gold", gc().GetTalentMultiplier(T::MoreGoldIncrease), 1.06f},
        {"card price 220 with discount 10", static_cast<float>(gc().formulaController().CurrentRecruitPriceTalentApply()), 198.0f},
        {"strength bar", GameTalentValueSource().GetTalentReverseMultiplier(T::SlowerStrengthBar), 0.92f},
        {"groups per dispatch", static_cast<float>(game().numGroupEnemySend()), 2.0f},
    };
    for (const auto& r : rows) EXPECT_FLOAT_EQ(r.actual, r.expected) << r.reader;
}

// A reader that outlives the controller reads 0 (multiplier 1), not a dangling controller.
TEST_F(TalentReadersTest, ReadersOutliveTheController) {
    SetLevel(T::AttackMelee, 5);
    // The 1.1 shows that the reader is connected while the controller lives. Level 5 stays in the
    // record afterwards, so the later 0 comes from the missing controller and not from a lost
    // level.
    EXPECT_FLOAT_EQ(gc().talents().GetTalentMultiplier(T::AttackMelee), 1.1f);
    engine::GameObject::Destroy(&talents->gameObject());
    Frame();
    EXPECT_FLOAT_EQ(gc().talents().GetTalentMultiplier(T::AttackMelee), 1.0f);
    EXPECT_FLOAT_EQ(game().talentValueSource(T::AttackMelee), 0.0f);
}

}  // namespace
