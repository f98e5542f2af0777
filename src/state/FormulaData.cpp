#include "state/FormulaData.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/NumberText.h"
#include "engine/Resources.h"
#include "state/NumberConvert.h"
#include "state/StoredJson.h"

namespace {

using json = nlohmann::ordered_json;

constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int64_t kIntMin = std::numeric_limits<int32_t>::min();

// d^p as the engine's single-precision power: computed in double, rounded to float once.
float PowF(float base, float exponent) {
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

// The y of the first row, searched from the last toward the first, whose x is at most `at`.
const engine::Vector2* FindRowFromLast(const std::vector<engine::Vector2>& rows, float at) {
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (it->x <= at) return &*it;
    return nullptr;
}

// The largest x among the rows (NaN rows never match and are left out); -inf for none.
float LargestX(const std::vector<engine::Vector2>& rows) {
    float largest = -std::numeric_limits<float>::infinity();
    for (const auto& row : rows)
        if (!std::isnan(row.x) && row.x > largest) largest = row.x;
    return largest;
}

float SmallestX(const std::vector<engine::Vector2>& rows) {
    float smallest = std::numeric_limits<float>::infinity();
    for (const auto& row : rows)
        if (!std::isnan(row.x) && row.x < smallest) smallest = row.x;
    return smallest;
}

std::string Member(std::string_view path, std::string_view name) {
    std::string s(path);
    if (!s.empty()) s += '.';
    s += name;
    return s;
}

std::string Element(const std::string& path, size_t index) { return path + "[" + std::to_string(index) + "]"; }

[[noreturn]] void Fail(const std::string& where, std::string_view what) {
    throw std::invalid_argument(where + ": " + std::string(what));
}

// Rows of {x, y}; null reads as no rows. Each x must reach at least 1 and each y (a multiplier) be
// above 0: a multiplier of 0 or below never lets the price chains settle.
void ReadRows(const engine::AssetNode& node, std::string_view name, std::vector<engine::Vector2>& out) {
    auto list = node.Find(name);
    if (!list) return;
    std::vector<engine::Vector2> rows;
    if (!list->IsNull()) {
        const size_t n = list->Size();
        rows.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            const engine::AssetNode row = list->At(i);
            engine::Vector2 v;
            row.Read("x", v.x);
            row.Read("y", v.y);
            if (v.x < 1.0f)
                throw engine::AssetError(row.File(), row.Path() + ".x", "must be at least 1 (counts start at 1), got " +
                                                                             engine::NumberText::ToString(v.x));
            if (!(v.y > 0.0f))
                throw engine::AssetError(row.File(), row.Path() + ".y", "must be above 0 (a price multiplier), got " +
                                                                             engine::NumberText::ToString(v.y));
            rows.push_back(v);
        }
    }
    out = std::move(rows);
}

json RowsJson(const std::vector<engine::Vector2>& rows) {
    json arr = json::array();
    for (const auto& row : rows) {
        json r = json::object();
        r["x"] = Quenzo::StoredJson::Float(row.x);
        r["y"] = Quenzo::StoredJson::Float(row.y);
        arr.push_back(std::move(r));
    }
    return arr;
}

void ValidateRows(const std::vector<engine::Vector2>& rows, const std::string& where) {
    for (size_t i = 0; i < rows.size(); ++i) {
        std::string at = Element(where, i);
        if (!std::isfinite(rows[i].x)) Fail(at + ".x", "not a finite number");
        if (!std::isfinite(rows[i].y)) Fail(at + ".y", "not a finite number");
        if (rows[i].x < 1.0f) Fail(at + ".x", "must be at least 1 (counts start at 1)");
        if (!(rows[i].y > 0.0f)) Fail(at + ".y", "must be above 0 (a price multiplier)");
    }
}

// value * multiplier repeated (level - 1) times, then rounded half up.
int FixedTalentPrice(int level, float multiplier) {
    float price = 50.0f;
    for (int64_t i = 1; i < level; ++i) {
        price *= multiplier;
        if (std::isinf(price)) break;  // stays infinite for a multiplier above 1
    }
    return FormulaData::RoundHalfUpToInt(price);
}

}  // namespace

// ---- conversions -------------------------------------------------------------------------

int FormulaData::RoundHalfEvenToInt(float value) {
    if (!std::isfinite(value)) return Quenzo::NumberConvert::SaturateToInt(value);
    float rounded = std::round(value);  // halves away from zero
    if (std::fabs(value - std::trunc(value)) == 0.5f && std::fmod(rounded, 2.0f) != 0.0f)
        rounded -= std::copysign(1.0f, value);
    return Quenzo::NumberConvert::SaturateToInt(rounded);
}

int FormulaData::RoundHalfUpToInt(float value) { return Quenzo::NumberConvert::RoundHalfUpToInt(value); }

int FormulaData::FloorToInt(float value) { return Quenzo::NumberConvert::FloorToInt(value); }

int64_t FormulaData::TruncateToLong(float value) { return Quenzo::NumberConvert::TruncToLong(value); }

int FormulaData::ClampToInt(int64_t value) {
    if (value > kIntMax) return static_cast<int>(kIntMax);
    if (value < kIntMin) return static_cast<int>(kIntMin);
    return static_cast<int>(value);
}

// ---- level value -------------------------------------------------------------------------

int FormulaData::BlockLength() const {
    int K = Quenzo::NumberConvert::TruncToInt(k);
    return K < 1 ? 1 : K;
}

float FormulaData::BaseLine(int level) const { return a * static_cast<float>(level) + b; }

float FormulaData::Curve(int level) const {
    int r = level % BlockLength();
    return c - c * PowF(d, e * static_cast<float>(r));
}

float FormulaData::Value(int level) const {
    const int K = BlockLength();
    if (level < K) return a * static_cast<float>(level) + b;
    const int q = level / K;
    const int qK = q * K;  // at most level: no overflow
    const int r = level - qK;
    const float curve = c - c * PowF(d, e * static_cast<float>(r));
    const float baseline = b + a * static_cast<float>(qK);
    return curve + baseline;
}

int FormulaData::EnemyCount(int level) const { return FloorToInt(Value(level)); }

int FormulaData::EnemyCountNerf(int level) const {
    int64_t shifted = level < 5 ? int64_t{level} : int64_t{level} + 5;
    return EnemyCount(ClampToInt(shifted));
}

// ---- card price --------------------------------------------------------------------------

// The chain: a count that no row reaches costs 10 * count + 20; a count that a row reaches costs
// y times the previous count's price, rounded half to even. Computed forward from the highest
// count below `count` that no row reaches, one rounding per card, with the same values as the
// recursive definition and no recursion.
int64_t FormulaData::CardPriceOfCount(int64_t count) const {
    const auto& rows = cardPriceMultiply;
    const float smallestX = SmallestX(rows);
    auto reached = [&](int64_t n) { return smallestX <= static_cast<float>(n + 1); };

    // The chain ends at 32-bit counts at the latest (rows below every int count are cut there).
    constexpr int64_t kLowest = kIntMin - 1;
    int64_t base = count;
    if (reached(count)) {
        if (reached(kLowest)) {
            base = kLowest;
        } else {
            int64_t lo = kLowest, hi = count;  // reached(hi), !reached(lo)
            while (hi - lo > 1) {
                int64_t mid = lo + (hi - lo) / 2;
                (reached(mid) ? hi : lo) = mid;
            }
            base = lo;
        }
    }

    int price = ClampToInt(10 * base + 20);
    const float largestX = LargestX(rows);
    for (int64_t n = base + 1; n <= count; ++n) {
        const float at = static_cast<float>(n + 1);
        const engine::Vector2* row = FindRowFromLast(rows, at);
        if (!row) break;  // cannot happen: every count above the base is reached
        int next = RoundHalfEvenToInt(row->y * static_cast<float>(price));
        // Past the largest x the row no longer changes, so an unchanged price stays unchanged.
        if (next == price && at >= largestX) break;
        price = next;
    }
    return price;
}

int FormulaData::CardPrice(int numberCardBuy) const { return ClampToInt(CardPriceOfCount(numberCardBuy)); }

int FormulaData::CardPriceNerf(int numberCardBuy) const {
    int64_t n = numberCardBuy;
    return ClampToInt(CardPriceOfCount(n + 1 < 5 ? n : n + 3));
}

// ---- talent prices -----------------------------------------------------------------------

int FormulaData::TalentPrice(int level) const {
    float price = 200.0f;
    if (level >= 2) {
        const auto& rows = talentPriceMultiply;
        const float largestX = LargestX(rows);
        float m = 1.0f;
        for (int64_t i = 2; i <= level; ++i) {
            const float at = static_cast<float>(i);
            if (const engine::Vector2* row = FindRowFromLast(rows, at)) m = row->y;
            price *= m;
            // Once the multiplier stops changing, stop at a value that further steps keep.
            if (at >= largestX &&
                (m == 1.0f || std::isnan(price) || (price == 0.0f && std::isfinite(m)) || (std::isinf(price) && m > 0.0f)))
                break;
        }
    }
    return RoundHalfEvenToInt(price);
}

int FormulaData::TalentPriceFixedV1(int level) { return FixedTalentPrice(level, 1.1f); }

int FormulaData::TalentPriceFixedV2(int level) { return FixedTalentPrice(level, 1.09f); }

// ---- JSON --------------------------------------------------------------------------------

nlohmann::ordered_json FormulaData::ToJson() const {
    json j = json::object();
    j["a"] = Quenzo::StoredJson::Float(a);
    j["b"] = Quenzo::StoredJson::Float(b);
    j["c"] = Quenzo::StoredJson::Float(c);
    j["d"] = Quenzo::StoredJson::Float(d);
    j["e"] = Quenzo::StoredJson::Float(e);
    j["k"] = Quenzo::StoredJson::Float(k);
    j["cardPriceMultiply"] = RowsJson(cardPriceMultiply);
    j["talentPriceMultiply"] = RowsJson(talentPriceMultiply);
    return j;
}

void FormulaData::ReadJson(const nlohmann::ordered_json& j, std::string_view path) {
    Quenzo::StoredJson::ReadJsonValue(j, path, *this);
}

FormulaData FormulaData::FromJson(const nlohmann::ordered_json& j, std::string_view path) {
    FormulaData data;
    data.ReadJson(j, path);
    return data;
}

void FormulaData::Validate(std::string_view path) const {
    const float* values[] = {&a, &b, &c, &d, &e, &k};
    const char* names[] = {"a", "b", "c", "d", "e", "k"};
    for (size_t i = 0; i < 6; ++i)
        if (!std::isfinite(*values[i])) Fail(Member(path, names[i]), "not a finite number");
    if (k < 1.0f) Fail(Member(path, "k"), "must be at least 1 (the block length in levels)");
    ValidateRows(cardPriceMultiply, Member(path, "cardPriceMultiply"));
    ValidateRows(talentPriceMultiply, Member(path, "talentPriceMultiply"));
}

void ReadValue(const engine::AssetNode& node, FormulaData& target) {
    FormulaData next = target;  // nothing changes unless the whole object reads
    node.Read("a", next.a);
    node.Read("b", next.b);
    node.Read("c", next.c);
    node.Read("d", next.d);
    node.Read("e", next.e);
    node.Read("k", next.k);
    if (next.k < 1.0f)
        throw engine::AssetError(node.File(), Member(node.Path(), "k"),
                                 "must be at least 1 (the block length in levels), got " + engine::NumberText::ToString(next.k));
    ReadRows(node, "cardPriceMultiply", next.cardPriceMultiply);
    ReadRows(node, "talentPriceMultiply", next.talentPriceMultiply);
    target = std::move(next);
}

void to_json(nlohmann::ordered_json& j, const FormulaData& data) { j = data.ToJson(); }

void from_json(const nlohmann::ordered_json& j, FormulaData& data) { data.ReadJson(j); }
