/*
 * Generates the arena's opponents from random draws around the player's level and board worth, and
 * does the arithmetic for the reset countdown and the gold text. The generator is shared engine
 * state, so adding, dropping or reordering a draw changes the values that later draws receive. The
 * countdown and text functions use no randomness and stand apart from the list.
 */
#include "balance/FakePvpOpponents.h"

#include <algorithm>
#include <cmath>

#include "engine/NumberText.h"
#include "engine/TimeSpan.h"
#include "engine/Random.h"
#include "state/FakeNameData.h"
#include "state/NumberConvert.h"

std::array<int, FakePvpOpponents::kOpponentCount> FakePvpOpponents::LevelOffsets(int pvpBalanceVersion) {
    if (pvpBalanceVersion == 0) return {5, 10, 18};
    // The upper bounds are exclusive, so the draws are 1 to 4, 5 to 14 and 15 to 29: the offsets
    // always rise from one opponent to the next.
    const int a = engine::Random::Range(1, 5);
    const int b = engine::Random::Range(5, 15);
    const int c = engine::Random::Range(15, 30);
    return {a, b, c};
}

std::vector<std::shared_ptr<PvpTuskelData>> FakePvpOpponents::MakeTuskels(int playerLevel, int totalUnitCount,
                                                                          int pvpBalanceVersion, const Ranges& ranges,
                                                                          const std::vector<std::string>& botNames,
                                                                          FakeNameData* names) {
    const auto offsets = LevelOffsets(pvpBalanceVersion);
    // Only version 1 reads the Easy table; version 0, despite its fixed level offsets, uses Hard
    // like any other value.
    const auto& table = pvpBalanceVersion == 1 ? ranges.enemyMultiplierEasy : ranges.enemyMultiplierHard;
    std::vector<std::shared_ptr<PvpTuskelData>> tuskels;
    for (int i = 0; i < kOpponentCount; ++i) {
        FakeNameInfo country;
        if (names) country = names->GetRandomName();
        auto t = std::make_shared<PvpTuskelData>();
        t->name = botNames.empty()
                      ? std::string("Player")
                      : botNames[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(botNames.size())))];
        // With an empty table this range stays, and the multiplier is drawn between 1 and 1.
        engine::Vector2 range{1.0f, 1.0f};
        if (!table.empty()) range = table[std::min<std::size_t>(static_cast<std::size_t>(i), table.size() - 1)];
        const float multiplier = engine::Random::Range(range.x, range.y);
        // The sum is made in double so that a level near the int limit saturates instead of
        // overflowing; level 4 with offset 5 gives 10.
        t->level = Quenzo::NumberConvert::SaturateToInt(static_cast<double>(playerLevel) + offsets[i] + 1);
        t->totalUnitCount = Quenzo::NumberConvert::FloorToInt(multiplier * static_cast<float>(totalUnitCount));
        // The loop index doubles as the reward, so this relies on the numeric order of the
        // PvpRewardType values.
        t->reward = static_cast<PvpRewardType>(i);
        t->isCanFight = true;
        t->codeCountry = country.codeCountry;
        t->countFight = 0;
        tuskels.push_back(std::move(t));
    }
    return tuskels;
}

int FakePvpOpponents::SecondsToResetAfterOffline(int secondsToReset, const engine::DateTime& lastOffline,
                                                 const engine::DateTime& now) {
    const int64_t gap = std::max<int64_t>(0, (now.Ticks() - lastOffline.Ticks()) / engine::TimeSpan::TicksPerSecond);
    // The result may go below 0: 100 seconds left and 250 away give -150, which the caller
    // receives as it is.
    return Quenzo::NumberConvert::SaturateToInt(static_cast<double>(static_cast<int64_t>(secondsToReset) - gap));
}

std::string FakePvpOpponents::GoldRewardText(int64_t gold) {
    auto shown = [](int64_t value, int64_t unit, const char* suffix) {
        return "+" + engine::NumberText::ToString(static_cast<int64_t>(value / unit)) + suffix;
    };
    // Checked from the largest unit down with strict bounds: 10,000 is written in full, while
    // 12,999 becomes "+12K".
    if (gold > 10'000'000'000LL) return shown(gold, 1'000'000'000LL, "B");
    if (gold > 10'000'000LL) return shown(gold, 1'000'000LL, "M");
    if (gold > 10'000LL) return shown(gold, 1000LL, "K");
    return shown(gold, 1, "");
}
