#pragma once
// Parameters of the balance formulas (the `formulaData` member of the main configuration) and the
// pure functions of a level or a card count built on them. All arithmetic is single precision;
// every integer result is clamped to the 32-bit range, never wrapped.
//
// JSON: an object with the members a, b, c, d, e, k, cardPriceMultiply, talentPriceMultiply in that
// order; the tables are arrays of {"x": .., "y": ..}. A missing member keeps its current value.
// Reading rejects, naming the member: a member of the wrong type, a value that is not a finite
// single-precision number, k below 1, and a table row with x below 1 or a multiplier y that is not
// above 0 (ReadJson throws
// std::invalid_argument, the asset loader's ReadValue engine::AssetError); nothing changes then.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"

struct FormulaData {
    float a = 0.0f;  // slope of the level baseline
    float b = 0.0f;  // intercept of the level baseline
    float c = 0.0f;  // height of the curve inside one block of levels
    float d = 0.0f;  // base of the curve's power
    float e = 0.0f;  // exponent scale of the curve
    float k = 1.0f;  // block length in levels, used truncated; at least 1 (0 would divide by zero)
    // Rows (x, y): from card count x on, each further card costs y times the previous one.
    std::vector<engine::Vector2> cardPriceMultiply;
    // Rows (x, y): from talent level x on, each further level costs y times the previous one.
    std::vector<engine::Vector2> talentPriceMultiply;

    // The level baseline: a * level + b.
    float BaseLine(int level) const;
    // The curve inside a block: c - c * d^(e * (level mod K)).
    float Curve(int level) const;
    // The level value: the baseline below K, then blocks of K levels each climbing along the curve.
    float Value(int level) const;
    // floor(Value(level)).
    int EnemyCount(int level) const;
    // EnemyCount of level (below 5) or level + 5.
    int EnemyCountNerf(int level) const;
    // Price of a card after `numberCardBuy` cards (iterative; same per-step rounding as the chain).
    int CardPrice(int numberCardBuy) const;
    // CardPrice of the count, or of count + 3 from count 4 on.
    int CardPriceNerf(int numberCardBuy) const;
    // Formula talent price of a talent level (200 below level 2).
    int TalentPrice(int level) const;
    // Fixed-money talent prices: 50 multiplied level - 1 times by 1.1 (V1) or 1.09 (V2), rounded half up.
    static int TalentPriceFixedV1(int level);
    static int TalentPriceFixedV2(int level);

    // The block length actually used: k truncated, and never below 1.
    int BlockLength() const;

    // Conversions used by the formulas, defined for every input: NaN gives 0, values beyond the
    // 32-bit (64-bit) range give the nearest bound.
    static int RoundHalfEvenToInt(float value);
    static int RoundHalfUpToInt(float value);  // fraction (value - trunc(value)) >= 0.5: ceiling, else floor
    static int FloorToInt(float value);
    static int64_t TruncateToLong(float value);
    static int ClampToInt(int64_t value);

    nlohmann::ordered_json ToJson() const;
    // Reads `j` over the current values; `path` prefixes the member names in error messages.
    void ReadJson(const nlohmann::ordered_json& j, std::string_view path = "formulaData");
    static FormulaData FromJson(const nlohmann::ordered_json& j, std::string_view path = "formulaData");
    // Throws std::invalid_argument naming the first member that a loaded configuration may not hold.
    void Validate(std::string_view path = "formulaData") const;

private:
    int64_t CardPriceOfCount(int64_t count) const;
};

namespace engine {
class AssetNode;
}

// The configuration loader's reader (errors are engine::AssetError naming the file and member).
void ReadValue(const engine::AssetNode& node, FormulaData& target);
void to_json(nlohmann::ordered_json& j, const FormulaData& data);
void from_json(const nlohmann::ordered_json& j, FormulaData& data);
