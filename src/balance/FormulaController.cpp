/*
 * Works out prices and enemy armies afresh from the formula source and the talent source on each
 * call; only the two source pointers are kept. Every price and enemy count goes through Source(),
 * so changed records show in the next read. Most army methods start from EnemyCount(), put the
 * higher tiers into an array indexed by tier, and let Tier1 take the remainder as the last step.
 * GetNumberEnemyCountNew3 builds its list directly, and GetNumberEnemyDataWorld2 works from a
 * level instead of an enemy count. Sums that could pass the int range are made in int64_t and
 * clamped.
 */
#include "balance/FormulaController.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "balance/RecordFormulaSource.h"
#include "engine/Log.h"
#include "engine/NumberText.h"

namespace {

using T = CharacterGroupTier;
constexpr int kTierCount = CharacterGroupTiers::kCount;
using Counts = std::array<int, kTierCount>;

// The tier's enum value is the array index, so it must lie in 0 to kTierCount - 1.
int& At(Counts& counts, T tier) { return counts[static_cast<size_t>(tier)]; }

int ClampToInt(int64_t v) { return FormulaData::ClampToInt(v); }
int FloorToInt(float v) { return FormulaData::FloorToInt(v); }

// Tier weights of the delta split (float tables, in this order).
struct TierParam {
    T tier;
    float value;
};
constexpr TierParam kTierParam1[] = {{T::Tier10, 500.0f}, {T::Tier9, 200.0f}, {T::Tier6, 100.0f}, {T::Tier5, 10.0f}, {T::Tier4, 1.5f}};
constexpr TierParam kTierParam2[] = {{T::Tier10, 200.0f}, {T::Tier9, 100.0f}, {T::Tier6, 50.0f}, {T::Tier5, 1.0f}};
constexpr TierParam kTierParam3[] = {{T::Tier10, 80.0f}, {T::Tier9, 40.0f}, {T::Tier6, 20.0f}};

// A tier that is not in the table gives 0. SplitDelta divides by the result, so each tier it asks
// for must stay listed in kTierParam1.
float Param(const TierParam* begin, const TierParam* end, T tier) {
    for (auto p = begin; p != end; ++p)
        if (p->tier == tier) return p->value;
    return 0.0f;
}

// Reads the counts as they stand, so the tiers named in the table must be filled before the call.
template <size_t N>
float WeightedSum(const TierParam (&params)[N], Counts& counts) {
    float sum = 0.0f;
    for (const auto& p : params) sum += p.value * static_cast<float>(At(counts, p.tier));
    return sum;
}

// Splits the surplus D of the high tiers over Tier10, Tier9, Tier6, Tier5 and Tier4.
void SplitDelta(Counts& counts, int D) {
    // For D = 100: Tier10 and Tier9 get 0, Tier6 gets 100 / 100 = 1, Tier5 gets (100 - 20) / 10 =
    // 8, and Tier4 gets (100 - 50 - 8) / 1.5 = 28.
    const float delta = static_cast<float>(D);
    const auto* p1 = std::begin(kTierParam1);
    const auto* p1End = std::end(kTierParam1);
    // Each of these three is a share of the whole delta, not of what the tier before it left over.
    for (T tier : {T::Tier10, T::Tier9, T::Tier6}) At(counts, tier) = FloorToInt(delta / Param(p1, p1End, tier));
    // Needs the three counts above, and the Tier4 line needs this one, so the order is fixed. The
    // weights subtracted differ from the divisors, so a difference can fall below 0 (for D = 1000,
    // Tier4 would start from 1000 - 1444); max turns that into no units.
    At(counts, T::Tier5) = std::max(0, FloorToInt((delta - WeightedSum(kTierParam3, counts)) / Param(p1, p1End, T::Tier5)));
    At(counts, T::Tier4) = std::max(0, FloorToInt((delta - WeightedSum(kTierParam2, counts)) / Param(p1, p1End, T::Tier4)));
}

// Tier1 takes what is left of N; all twenty tiers from Tier20 down to Tier1.
TierCountList FillTier1AndList(Counts& counts, int64_t N) {
    // The loop adds Tier1's own slot too, so that slot must still be 0 on entry.
    int64_t sum = 0;
    for (int c : counts) sum += c;
    // When the higher tiers already hold N units or more, Tier1 gets 0 rather than a negative
    // count.
    At(counts, T::Tier1) = ClampToInt(std::max<int64_t>(0, N - sum));
    TierCountList list;
    list.reserve(kTierCount);
    for (int i = kTierCount - 1; i >= 0; --i) list.emplace_back(static_cast<T>(i), counts[static_cast<size_t>(i)]);
    return list;
}

// Lists the counts unchanged, without the Tier1 fill, so tiers with 0 units stay in the list.
TierCountList AllTiersDescending(const Counts& counts) {
    TierCountList list;
    list.reserve(kTierCount);
    for (int i = kTierCount - 1; i >= 0; --i) list.emplace_back(static_cast<T>(i), counts[static_cast<size_t>(i)]);
    return list;
}

// The composition of the two capped versions: from 100 enemies on, the count above the cap
// (drawn by `trueCountOf`) is merged into higher tiers; the rest stand as Tier1.
template <class TrueCount>
TierCountList CappedComposition(int N, TrueCount trueCountOf) {
    Counts counts{};
    engine::Log::Info("enemyCountData:" + std::to_string(N));
    if (N >= 100) {
        // Called only from 100 enemies on, so the callback may rely on N - 100 not being negative.
        const int trueCount = trueCountOf();
        const int enemyDelta = N - trueCount;
        engine::Log::Info("trueEnemyCount:" + std::to_string(trueCount));
        engine::Log::Info("enemyDelta:" + std::to_string(enemyDelta));
        SplitDelta(counts, enemyDelta);
        // From here N is the number of units to field, which makes Tier1 fill up to the cap and
        // not to the full enemy count.
        N = trueCount;
    }
    TierCountList list = FillTier1AndList(counts, N);
    engine::Log::Info("listNumberEnemy count:" + std::to_string(list.size()));
    return list;
}

}  // namespace

// Either pointer may be null; Source() and TalentValues() then make the default on first use.
FormulaController::FormulaController(std::shared_ptr<IFormulaSource> source, std::shared_ptr<ITalentValueSource> talents)
    : m_Source(std::move(source)), m_Talents(std::move(talents)) {}

// Setting null brings the default back at the next Source() call. A reference taken from Source()
// earlier must not be used after this, since the old source may be destroyed here.
void FormulaController::SetSource(std::shared_ptr<IFormulaSource> source) { m_Source = std::move(source); }

void FormulaController::SetTalentValueSource(std::shared_ptr<ITalentValueSource> talents) { m_Talents = std::move(talents); }

IFormulaSource& FormulaController::Source() {
    if (!m_Source) m_Source = std::make_shared<RecordFormulaSource>();
    return *m_Source;
}

ITalentValueSource& FormulaController::TalentValues() {
    if (!m_Talents) m_Talents = std::make_shared<ZeroTalentValueSource>();
    return *m_Talents;
}

// ---- prices ------------------------------------------------------------------------------

int FormulaController::EnemyCount() {
    const FormulaPlayerState player = Source().Player();
    const FormulaSwitches game = Source().Switches();
    // With level 9, levelOffset 2.7 and the switch on, the formula is asked for 9 + 1 + 2 = 12.
    const int64_t offset = game.skipLevelOffset ? int64_t{FloorToInt(player.levelOffset)} : 0;
    return Formula().EnemyCountNerf(ClampToInt(int64_t{player.level} + 1 + offset));
}

float FormulaController::RecruitDiscountMultiplier() {
    return TalentValues().GetTalentReverseMultiplier(TalentType::LowerUnitPrice);
}

int64_t FormulaController::CurrentRecruitPrice() {
    const FormulaSwitches game = Source().Switches();
    // Fixed-money mode leaves here before the talent discount; CurrentRecruitPriceTalentApply adds
    // it.
    if (game.isFixedMoney()) return game.goldPerCard;
    const FormulaPlayerState player = Source().Player();
    int64_t n = player.numberCardBuy;
    // Cards got by ads do not raise the price unless the switch counts them: 30 cards, 5 of them
    // by ads, are priced as 25.
    if (!game.isCardPriceCountAds) n -= player.numberCardBuyWithAds;
    const int price = Formula().CardPriceNerf(ClampToInt(n));
    return FormulaData::TruncateToLong(RecruitDiscountMultiplier() * static_cast<float>(price));
}

int64_t FormulaController::CurrentRecruitPriceTalentApply() {
    const FormulaSwitches game = Source().Switches();
    if (!game.isFixedMoney()) return CurrentRecruitPrice();
    // A talent value of 25 turns a goldPerCard of 220 into 0.75 * 220 = 165.
    return FormulaData::TruncateToLong(RecruitDiscountMultiplier() * static_cast<float>(game.goldPerCard));
}

int64_t FormulaController::CurrentBuyLandPrice() {
    const FormulaSwitches game = Source().Switches();
    // Version 1 has its own table, and every other non-zero version uses the V2 table.
    const std::vector<int>& table = !game.isFixedMoney()       ? Source().SlotPrice()
                                    : game.fixedMoneyVer == 1 ? Source().SlotPriceFixedV1()
                                                              : Source().SlotPriceFixedV2();
    // With 5 slots owned and FirstSlotBuy 3 the index is 3, the fourth price in the table.
    int64_t i = Source().Player().slotsOwned - Source().FirstSlotBuy() + 1;
    if (i < 0) i = 0;  // more first-bought slots than owned: the first price
    if (i < static_cast<int64_t>(table.size())) return table[static_cast<size_t>(i)];
    return std::numeric_limits<int64_t>::max();
}

int64_t FormulaController::CurrentUpgradeTalentPrice() {
    return UpgradeTalentPrice(ClampToInt(Source().Player().talentLevelSum));
}

int64_t FormulaController::UpgradeTalentPrice(int level) {
    // The price is looked up by the level reached, not the one left. Widening before the + 1 keeps
    // the largest int from overflowing.
    const int L = ClampToInt(int64_t{level} + 1);
    const FormulaSwitches game = Source().Switches();
    if (!game.isFixedMoney()) return Formula().TalentPrice(L);
    return game.fixedMoneyVer == 1 ? FormulaData::TalentPriceFixedV1(L) : FormulaData::TalentPriceFixedV2(L);
}

// ---- enemy compositions ------------------------------------------------------------------

TierCountList FormulaController::GetNumberEnemyCountNew(int& numberBossUnit) {
    numberBossUnit = 0;
    const int N = EnemyCount();
    // The share of the enemies above 100 that still adds units. For N = 200 and 0.2 the cap is 120
    // and the delta 80, which gives 8 Tier5, 48 Tier4 and 120 - 56 = 64 Tier1.
    const float s = Source().Switches().enemyMergeVersion == 5 ? 0.1f : 0.2f;
    return CappedComposition(N, [&] { return ClampToInt(int64_t{FloorToInt(s * static_cast<float>(N - 100))} + 100); });
}

TierCountList FormulaController::GetNumberEnemyCountNew2(int& numberBossUnit) {
    numberBossUnit = 0;
    // The cap stays at 100 however large N is: N = 200 gives 1 Tier6, 8 Tier5, 28 Tier4 and 63
    // Tier1.
    return CappedComposition(EnemyCount(), [] { return 100; });
}

TierCountList FormulaController::GetNumberEnemyCount(int& numberBossUnit) {
    Counts counts{};
    int N = EnemyCount();
    numberBossUnit = 0;
    if (N >= 100) {
        // In version 2, N = 1100 gives trueCount 220, c = 264 and dd = 44, so Tier5 = 158.4 + 44
        // floored to 202, Tier4 = 264 - 44 - 202 = 18, and nothing is left for Tier1.
        const bool v2 = Source().Switches().enemyMergeVersion == 2;
        const float p = v2 ? 0.12f : 1.0f / 3.0f;
        const float h = v2 ? 0.3f : 0.5f;
        const float w = v2 ? 0.6f : 0.2f;
        const int trueCount = ClampToInt(int64_t{FloorToInt(p * static_cast<float>(N - 100))} + 100);
        const int c = FloorToInt(h * static_cast<float>(N - trueCount));
        // The part of c that does not fit into trueCount. It is added to Tier5 and taken off the
        // total of both tiers, so Tier5 and Tier4 together never exceed trueCount and Tier4 does
        // not go negative.
        const int dd = std::max(0, c - trueCount);
        At(counts, T::Tier5) = std::min(trueCount, FloorToInt(w * static_cast<float>(c) + static_cast<float>(dd)));
        At(counts, T::Tier4) = ClampToInt(int64_t{c} - dd - At(counts, T::Tier5));
        N = trueCount;
    }
    return FillTier1AndList(counts, N);
}

TierCountList FormulaController::GetNumberEnemyDataWorld2(int& numberBossUnit, int level) {
    numberBossUnit = 0;
    Quenzo::OrderedDictionary<T, float> characterCP;
    Quenzo::OrderedDictionary<T, float> tierParamCPWeight;
    const std::pair<T, float> cp[] = {{T::Tier10, 128.0f}, {T::Tier9, 64.0f}, {T::Tier6, 32.0f}, {T::Tier5, 4.0f}, {T::Tier4, 2.0f}};
    const std::pair<T, float> weight[] = {{T::Tier10, 384.0f}, {T::Tier9, 192.0f}, {T::Tier6, 96.0f}, {T::Tier5, 12.0f}, {T::Tier4, 6.0f}};
    for (const auto& [tier, v] : cp) characterCP.Add(tier, v);
    for (const auto& [tier, v] : weight) tierParamCPWeight.Add(tier, v);

    Quenzo::OrderedDictionary<T, int> counts;
    for (int i = 0; i < kTierCount; ++i) counts.Add(static_cast<T>(i), 0);

    // All counts are still 0, so this sum is 0 and the army is worth level - 1.
    const float cpLevel1 = GetSumCP(characterCP, counts);
    const float cpCurrentLevel = cpLevel1 + static_cast<float>(int64_t{level} - 1);
    // Each weight is three times the tier's cp, so each of these tiers takes at most about a third
    // of the total. Level 101 (worth 100) gives 1 Tier6, then 68 / 12 = 5 Tier5 and 48 / 2 = 24
    // Tier4.
    for (T tier : {T::Tier10, T::Tier9, T::Tier6})
        counts[tier] = ClampToInt(int64_t{counts[tier]} + FloorToInt((cpCurrentLevel - cpLevel1) / tierParamCPWeight.At(tier)));
    counts[T::Tier5] =
        FloorToInt(std::max(0.0f, cpCurrentLevel - GetSumCP(characterCP, counts)) / tierParamCPWeight.At(T::Tier5));
    // Divides by the cp and not by the weight, so Tier4 takes up all that is left but a remainder
    // below 2. Tier1 stays at 0.
    counts[T::Tier4] = FloorToInt((cpCurrentLevel - GetSumCP(characterCP, counts)) / characterCP.At(T::Tier4));

    Counts byTier{};
    for (const auto& [tier, n] : counts) At(byTier, tier) = n;
    return AllTiersDescending(byTier);
}

TierCountList FormulaController::GetNumberEnemyCountNew3(float& scaleEnemy) {
    scaleEnemy = 1.0f;
    const int N = EnemyCount();
    // At least 1, so that the scale below never divides by 0.
    const int F = std::max(1, Source().Switches().enemyMergeFixedAmount);
    engine::Log::Info("Enemy Count Fomula:" + std::to_string(N));

    // Each weighted tier's worth in Tier1 units.
    constexpr std::pair<T, int> kWeights[] = {{T::Tier10, 128}, {T::Tier9, 64}, {T::Tier6, 32}, {T::Tier5, 4}, {T::Tier4, 2}};
    TierCountList list;
    if (N <= F) {
        list.emplace_back(T::Tier1, N);
    } else {
        int D = N - F;
        engine::Log::Info("delta:" + std::to_string(D));
        int64_t limit = 0;
        // Even F units of Tier10 are not worth more than N, so the army is all Tier10 and the
        // excess goes into size: N = 8000 and F = 50 give a scale of 8000 / 6400 = 1.25.
        if (N / 128 >= F) {
            list.emplace_back(T::Tier10, F);
            list.emplace_back(T::Tier1, 0);
            scaleEnemy = static_cast<float>(N) / static_cast<float>(128 * F);  // 128 * F <= N
            limit = int64_t{128} * F;
        } else {
            int64_t used = 0;
            // Greedy split, so kWeights must run from the largest weight down. N = 300 and F = 50
            // leave D = 250: one each of Tier10, Tier9 and Tier6, then 6 Tier5 and 1 Tier4. These
            // 10 units leave 40 of the 50 places to Tier1.
            for (const auto& [tier, w] : kWeights) {
                const int count = D / w;
                D %= w;
                list.emplace_back(tier, count);
                used += count;
                limit += int64_t{w} * count;
                engine::Log::Info("tier,count:" + CharacterGroupTiers::Name(tier) + "," + std::to_string(count));
            }
            const int tier1 = ClampToInt(int64_t{F} - used);
            list.emplace_back(T::Tier1, tier1);
            limit += tier1;
        }
        engine::Log::Info("Enemy Count Limit:" + std::to_string(limit));
    }
    engine::Log::Info("Scale Enemy:" + engine::NumberText::ToString(scaleEnemy));
    return list;
}

float FormulaController::GetSumCP(const Quenzo::OrderedDictionary<CharacterGroupTier, float>& characterCP,
                                  const Quenzo::OrderedDictionary<CharacterGroupTier, int>& characterCount) {
    float sum = 0.0f;
    for (const auto& [tier, cp] : characterCP) {
        const int* count = characterCount.Find(tier);
        sum += cp * static_cast<float>(count ? *count : 0);
    }
    return sum;
}

// These are the exponents of the weights in GetNumberEnemyCountNew3 (Tier6: 2^5 = 32); change both
// together.
int FormulaController::GetPowerFormTier(CharacterGroupTier tier) {
    switch (tier) {
        case T::Tier4: return 1;
        case T::Tier5: return 2;
        case T::Tier6: return 5;
        case T::Tier9: return 6;
        case T::Tier10: return 7;
        default: return 0;
    }
}

// ---- developer printouts -----------------------------------------------------------------

void FormulaController::TestEnemyCount() {
    // The loop writes to the source's real player level, so the old value must be put back at the
    // end.
    const int saved = Source().Player().level;
    for (int level = 0; level < 30; ++level) {
        Source().SetPlayerLevel(level);
        engine::Log::Info("Level " + std::to_string(level) + ": " + std::to_string(EnemyCount()));
    }
    Source().SetPlayerLevel(saved);
}

void FormulaController::TestCardPrice() {
    const FormulaData& formula = Formula();
    // The nth card is priced by the n - 1 cards got before it. Talent discount, ad cards and
    // fixed-money mode play no part here.
    for (int n = 1; n < 120; ++n)
        engine::Log::Info("Card " + std::to_string(n) + ": " + std::to_string(formula.CardPriceNerf(n - 1)));
}
