// The doggy runner: the far group's size, the first-target choice among the farthest (throwers
// first), the dash and its end, the untargetable period (kept even inside the battle area), the boss's
// summons, and a fight start without any candidate.
#include <algorithm>
#include <set>
#include <vector>

#include "BattleTestSupport.h"
#include "battle/CharacterDoggyRunner.h"
#include "engine/Time.h"

namespace {

using C = CharacterClass;
using T = CharacterGroupTier;
using engine::Vector3;

// Each test places a dog as an ally, adds enemies, then steps fixed frames and reads the dog's
// flags, position and target directly. Waits and dashes are checked in seconds turned into frames
// with kFrame, so a few frames of margin are left around each deadline. StartFight begins the wait
// and the dash; SummonDog and MoveToBattleArea are the two other ways a dog gets into play here.
class DogTest : public BattleTest {
protected:
    // The check is an EXPECT because a gtest ASSERT cannot be used in a function that returns a
    // value. After a failed cast the null pointer is still returned.
    CharacterDoggyRunner* Dog(C c, float x, float z) {
        auto* dog = dynamic_cast<CharacterDoggyRunner*>(Add(true, c, T::Tier1, x, z));
        EXPECT_NE(dog, nullptr);
        return dog;
    }
};

// The division drops the remainder, then the result is held between 1 and 10: 11 / 4 gives 2, 1 /
// 4 gives 0 and is raised to 1, and 100 / 4 gives 25 and is cut to 10.
TEST(DogRulesTest, TheFarGroupIsAQuarterOfTheCandidatesWithinOneAndTen) {
    const std::pair<int, int> cases[] = {{1, 1}, {7, 1}, {8, 2}, {11, 2}, {12, 3}, {40, 10}, {100, 10}};
    for (const auto& [n, k] : cases) EXPECT_EQ(CharacterDoggyRunner::FarGroupSize(n), k) << n;
}

// Twelve enemies make a far group of 12 / 4 = 3, the indexes 9, 10 and 11. A thrower narrows the
// choice only from inside that group, so the one at index 8 changes nothing.
TEST_F(DogTest, TheFirstTargetIsAmongTheFarthestAndAThrowerThereAlwaysWins) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, C>> classes;  // enemies other than punch men, by index (0 nearest)
        std::set<int> picks;                      // every index picked over the seeds
    };
    const Case cases[] = {
        {"punch men: any of the three farthest", {}, {9, 10, 11}},
        {"a rock thrower among them", {{10, C::RockThrower}}, {10}},
        {"a grenade thrower and a rock thrower among them", {{9, C::GrenadeThrower}, {11, C::RockThrower}}, {9, 11}},
        {"an archer is no thrower", {{11, C::Archer}}, {9, 10, 11}},
        {"a rock thrower nearer than the far group", {{8, C::RockThrower}}, {9, 10, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterDoggyRunner* dog = Dog(C::DoggyRunner, 20, 0);
        // By distance; made farthest first, so that list order is not distance order.
        std::vector<BaseCharacter*> enemies(12);
        for (int i = 11; i >= 0; --i) {
            C unitClass = C::PunchMan;
            for (const auto& [index, other] : c.classes)
                if (index == i) unitClass = other;
            enemies[static_cast<size_t>(i)] = AddTargetEnemy(unitClass, 20, 1.0f + static_cast<float>(i));
        }
        std::set<int> picks;
        // Fixed seeds keep the run repeatable. The picks are gathered over all of them and
        // compared as a whole set, so a candidate that is never chosen fails the case just as a
        // wrong one does.
        for (uint32_t seed = 0; seed < 60; ++seed) {
            RandomUtils::Seed(seed);
            // Without the reset, a call that chose nothing would leave the previous seed's target
            // in place and count as a pick.
            dog->currentMoveTarget.Reset();
            dog->ChooseFirstTarget();
            const auto it = std::find(enemies.begin(), enemies.end(), dog->currentMoveTarget.Get());
            ASSERT_NE(it, enemies.end());
            picks.insert(static_cast<int>(it - enemies.begin()));
        }
        EXPECT_EQ(picks, c.picks);
        // Units left from one case would be candidates in the next: 24 enemies would make the far
        // group 6 instead of 3.
        RecycleAll();
    }
}

// The target is 20 units away and the dash ends one unit behind it, at z = 11, so the path is 21
// units. At 10 units a second that is 2.1 s, or 3.1 s with the wait before it.
TEST_F(DogTest, TheDashRunsThroughTheTargetAtTenUnitsASecond) {
    CharacterDoggyRunner* dog = Dog(C::DoggyRunner, 20, -10);
    BaseCharacter* target = AddTargetEnemy(C::PunchMan, 20, 10);
    dog->StartFight(1.0f, StrengthBarType::Great, 1.0f);
    EXPECT_FALSE(dog->navMeshAgent()->enabled());
    Frame(55);
    EXPECT_EQ(dog->transform().position(), (Vector3{20, 0, -10})) << "it waits a second";
    EXPECT_NEAR(dog->transform().localScale().x, CharacterDoggyRunner::kDashScale, 0.02f);
    int frames = 0;
    float longestStep = 0.0f;
    while (frames < 600) {
        const Vector3 before = dog->transform().position();
        Frame();
        ++frames;
        longestStep = std::max(longestStep, Vector3::Distance(before, dog->transform().position()));
        // The dash flag is still down during the rest of the wait, so the first ten frames are not
        // taken for the end of the dash. The limit of 600 frames keeps a dash that never ends from
        // hanging the test.
        if (frames > 10 && !dog->isPhaseToFirstTarget) break;
    }
    // The 55 frames already played are part of the one second wait and are taken off the expected
    // time.
    EXPECT_NEAR(frames * kFrame, 1.0f + 21.0f / CharacterDoggyRunner::kDashSpeed - 55 * kFrame, 0.1f);
    // Without a bound on the single step, a jump to the end point after the right time would also
    // pass.
    EXPECT_LE(longestStep, CharacterDoggyRunner::kDashSpeed * kFrame + 1e-4f);
    EXPECT_LE(Vector3::Distance(dog->transform().position(), {20, 0, 11}), CharacterDoggyRunner::kArrivalDistance);
    EXPECT_TRUE(dog->navMeshAgent()->enabled());
    EXPECT_TRUE(dog->isFighting);
    EXPECT_EQ(dog->currentMoveTarget.Get(), target);
}

TEST_F(DogTest, ATargetDyingMidDashEndsTheDashThatFrame) {
    CharacterDoggyRunner* dog = Dog(C::DoggyRunner, 20, -10);
    BaseCharacter* target = AddTargetEnemy(C::PunchMan, 20, 10);
    dog->StartFight(1.0f, StrengthBarType::Great, 1.0f);
    // The flag rises only once the wait is over, so the test steps up to that moment before it
    // lets the target die.
    for (int i = 0; i < 120 && !dog->isPhaseToFirstTarget; ++i) Frame();
    ASSERT_TRUE(dog->isPhaseToFirstTarget);
    Frame(10);
    target->TakeDamage(1e6f);
    // Taken after the kill and before the next frame, so the equality below shows that this frame
    // adds no movement at all.
    const Vector3 stopped = dog->transform().position();
    Frame();
    EXPECT_FALSE(dog->isPhaseToFirstTarget);
    EXPECT_EQ(dog->transform().position(), stopped);
    EXPECT_TRUE(dog->navMeshAgent()->enabled()) << "it fights on";
}

TEST_F(DogTest, WithoutACandidateThereIsNoDashAndTheDogFights) {
    CharacterDoggyRunner* dog = Dog(C::DoggyRunner, 20, -10);
    AddPunchMan(false, 20, 10);  // walking in: not a candidate
    dog->StartFight(1.0f, StrengthBarType::Great, 1.0f);
    bool dashed = false;
    for (int i = 0; i < 90; ++i) {
        Frame();
        // The flag is gathered over every frame, since a short dash could begin and end before the
        // loop does.
        dashed = dashed || dog->isPhaseToFirstTarget;
    }
    EXPECT_FALSE(dashed);
    EXPECT_EQ(dog->currentMoveTarget.Get(), nullptr);
    EXPECT_TRUE(dog->isFighting);
    EXPECT_TRUE(dog->navMeshAgent()->enabled());
    EXPECT_NEAR(dog->transform().position().z, -10.0f, 1e-4f);
}

TEST_F(DogTest, ASummonedDogIsUntargetableForFourSecondsEvenInsideTheBattleArea) {
    CharacterDoggyRunner* boss = Dog(C::BossDoggyRunner, -5, 6);  // inside the battle area
    ASSERT_TRUE(boss->IsBossUnit);
    BaseCharacter* enemy = AddTargetEnemy(C::PunchMan, -5, 8);
    Engage(enemy);
    const size_t before = gc().listAlly.size();
    boss->SummonDog(2);
    ASSERT_EQ(gc().listAlly.size(), before + 2);
    std::vector<CharacterDoggyRunner*> dogs;
    // The summoned dogs are read from the end of the list, starting at the old size; the first one
    // stands on the boss's right.
    for (size_t i = before; i < gc().listAlly.size(); ++i)
        dogs.push_back(dynamic_cast<CharacterDoggyRunner*>(gc().listAlly[i]));
    EXPECT_NEAR(dogs[0]->transform().position().x, -4.0f, 1e-4f) << "one to the boss's right";
    EXPECT_NEAR(dogs[1]->transform().position().x, -6.0f, 1e-4f) << "one to its left";
    int entered = 0;
    for (auto* dog : dogs) dog->onIsInBattleArea = [&entered] { ++entered; };
    // Stopping two frames short keeps rounding in the division from reaching the end of the
    // period; the four frames played later then cross it.
    const int untargetable = static_cast<int>(CharacterDoggyRunner::kUntargetableSeconds / kFrame) - 2;
    for (int i = 0; i < untargetable; ++i) {
        Frame();
        // The enemy has to choose afresh each frame. With its old target kept, it might never
        // consider the dogs and the check would prove nothing.
        enemy->currentMoveTarget.Reset();
        enemy->SeekTarget();
        for (auto* dog : dogs) {
            ASSERT_FALSE(dog->isCanTarget) << "frame " << i;
            ASSERT_NE(enemy->currentMoveTarget.Get(), dog) << "frame " << i;
        }
    }
    EXPECT_EQ(entered, 0);
    Frame(4);
    for (auto* dog : dogs) EXPECT_TRUE(dog->isCanTarget);
    EXPECT_EQ(entered, 2) << "the battle area's entry is made when the period ends";
}

TEST_F(DogTest, TheBossSummonsTwoDogsEveryFourSecondsWhileItLivesAndFights) {
    CharacterDoggyRunner* boss = Dog(C::BossDoggyRunner, -5, 6);
    AddTargetEnemy(C::PunchMan, -5, 8);
    boss->StartFight(1.0f, StrengthBarType::Great, 1.0f);
    const size_t start = gc().listAlly.size();
    // The dash: 1 s, then 2 + 1 units at 10 a second; the first pair 4 s after it.
    Frame(static_cast<int>((1.0f + 0.3f) / kFrame) + 2);
    EXPECT_FALSE(boss->isPhaseToFirstTarget);
    // 3.9 s after the dash there is no pair yet; the next 0.2 s cross the 4 s mark. One more
    // period then ends at about 8.1 s, just past the second pair.
    Frame(static_cast<int>(3.9f / kFrame));
    EXPECT_EQ(gc().listAlly.size(), start);
    Frame(static_cast<int>(0.2f / kFrame));
    EXPECT_EQ(gc().listAlly.size(), start + 2);
    Frame(static_cast<int>(CharacterDoggyRunner::kSummonSeconds / kFrame));
    EXPECT_EQ(gc().listAlly.size(), start + 4);
    // A boss that dies while waiting summons no more.
    boss->TakeDamage(1e9f);
    // Two whole periods are played, enough for the pairs due at 12 s and 16 s had the boss lived.
    Frame(static_cast<int>(2 * CharacterDoggyRunner::kSummonSeconds / kFrame));
    EXPECT_EQ(gc().listAlly.size(), start + 4);
}

TEST_F(DogTest, ADogSentByTheBattleFlowStartsUntargetableAndFightsOnEnteringTheArea) {
    CharacterDoggyRunner* dog = Dog(C::DoggyRunner, -5, 0);
    EXPECT_FALSE(dog->isCanTarget);
    dog->MoveToBattleArea();
    // Entering the area is what makes this dog targetable, so the loop waits for the flag, for 300
    // frames at most.
    for (int i = 0; i < 300 && !dog->isCanTarget; ++i) Frame();
    EXPECT_TRUE(dog->isCanTarget);
    EXPECT_TRUE(dog->isFighting);
    EXPECT_FALSE(dog->isInUntargetablePeriod());
}

}  // namespace
