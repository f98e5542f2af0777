/*
 * Builds, writes and reads a talent table, a list of rows that each hold a talent's weight, top
 * level and level values. Reading checks in stages: the LevelParam reader takes one value, the
 * Param reader checks a row against its own limits, and the table reader then looks for the same
 * talent in two rows. CreateTemporaryData fills the table without these checks but produces rows
 * that fit them.
 */
#include "state/TalentItemEntity.h"

#include <string>

#include "engine/Resources.h"
#include "state/StoredJson.h"

void TalentItemEntity::CreateTemporaryData() {
    Params.clear();
    for (TalentType type : TalentTypes::kAll) {
        // kAll also holds Random and None, which get no row.
        if (!TalentTypes::IsTalent(type)) continue;
        float step = 1.0f;
        // The step is the gain per level, so level 20 is worth 40 at a step of 2, 60 for
        // LowerUnitPrice and 20 for the rest.
        switch (type) {
            case TalentType::HitPointMelee:
            case TalentType::AttackMelee:
            case TalentType::HitPointRange:
            case TalentType::AttackRange:
            case TalentType::MoreGoldIncrease: step = 2.0f; break;
            case TalentType::LowerUnitPrice: step = 3.0f; break;
            default: break;
        }
        Param row;
        row.talentType = type;
        row.weight = 1;
        row.maxLevel = 20;
        // The upper bound is included: level 0 needs an element as well, which makes 21 for a
        // maxLevel of 20.
        for (int i = 0; i <= 20; ++i) row.levelParams.push_back({i, step * static_cast<float>(i)});
        Params.push_back(std::move(row));
    }
}

nlohmann::ordered_json TalentItemEntity::ToJson() const {
    using Json = nlohmann::ordered_json;
    Json rows = Json::array();
    for (const auto& p : Params) {
        Json levels = Json::array();
        for (const auto& l : p.levelParams) {
            Json level = Json::object();
            level["level"] = l.level;
            level["value"] = Quenzo::StoredJson::Float(l.value);
            levels.push_back(std::move(level));
        }
        Json row = Json::object();
        row["talentType"] = TalentTypes::Name(p.talentType);
        row["weight"] = p.weight;
        row["maxLevel"] = p.maxLevel;
        row["levelParams"] = std::move(levels);
        rows.push_back(std::move(row));
    }
    Json j = Json::object();
    j["Params"] = std::move(rows);
    return j;
}

void ReadValue(const engine::AssetNode& node, TalentItemEntity::LevelParam& target) {
    // Optional, because the position in the list decides the level; a wrong or missing number here
    // has no effect on the checks.
    node.Read("level", target.level);
    node.Require("value", target.value);
}

void ReadValue(const engine::AssetNode& node, TalentItemEntity::Param& target) {
    node.Require("talentType", target.talentType);
    node["talentType"].Check(target.talentType != TalentType::Random, "Random is not a talent of a table");
    node.Require("weight", target.weight);
    node.Require("maxLevel", target.maxLevel);
    // Must come before the size check: -1 cast to size_t plus 1 wraps round to 0, which a list of
    // any length would satisfy.
    node["maxLevel"].Check(target.maxLevel >= 0, "must not be negative");
    node.Require("levelParams", target.levelParams);
    const auto levels = node["levelParams"];
    // Extra rows beyond maxLevel are accepted.
    levels.Check(target.levelParams.size() >= static_cast<std::size_t>(target.maxLevel) + 1,
                 "needs a row for each level from 0 to maxLevel (" + std::to_string(target.maxLevel + 1) + ")");
    // Looks at all the rows, including those above maxLevel; 99.5 passes and 100 fails.
    if (target.talentType == TalentType::LowerUnitPrice)
        for (std::size_t i = 0; i < target.levelParams.size(); ++i)
            levels.At(i)["value"].Check(target.levelParams[i].value < 100.0f,
                                        "a unit price discount must stay below 100 %");
}

void ReadValue(const engine::AssetNode& node, TalentItemEntity& target) {
    node.Require("Params", target.Params);
    const auto rows = node["Params"];
    for (std::size_t i = 0; i < target.Params.size(); ++i) {
        const TalentType type = target.Params[i].talentType;
        if (type == TalentType::None) continue;
        // Compares each row with the ones before it, so the error lands on the later of the two.
        // None rows were skipped above and may repeat.
        for (std::size_t k = 0; k < i; ++k)
            if (target.Params[k].talentType == type)
                rows.At(i)["talentType"].Fail(TalentTypes::Name(type) + " is listed twice");
    }
}
