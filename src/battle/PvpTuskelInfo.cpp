/*
 * Copies one opponent's data onto the card's widgets, skipping those that are not set, and
 * switches the reward look to match.
 */
#include "battle/PvpTuskelInfo.h"

#include <algorithm>
#include <cctype>

#include "battle/SceneUi.h"
#include "engine/GameObject.h"
#include "engine/NumberText.h"
#include "state/FakeNameData.h"

using SceneUi::SetShown;

void PvpTuskelInfo::SetRewardType(PvpRewardType type) {
    rewardType = type;
    SetShown(rewardGold, type == PvpRewardType::Gold);
    SetShown(rewardCard1, type == PvpRewardType::Card1);
    SetShown(rewardCard3, type == PvpRewardType::Card3);
}

void PvpTuskelInfo::SetTuskelData(const PvpTuskelData& data, FakeNameData* names) {
    if (engine::Text* t = textName.Get()) {
        std::string name = data.name.value_or("");
        // Each byte goes through unsigned char because std::toupper is undefined for negative
        // values other than EOF.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        t->text = name;
    }
    if (engine::Text* t = textLevel.Get()) t->text = engine::NumberText::ToString(static_cast<int32_t>(data.level));
    if (engine::Image* flag = imageCountry.Get()) {
        // A missing name source is treated like a country without an entry: the sprite is cleared
        // and the flag hidden.
        const std::optional<std::string> sprite = names ? names->GetCountryFlag(data.codeCountry) : std::nullopt;
        flag->sprite = sprite.value_or("");
        flag->gameObject().SetActive(sprite.has_value());
    }
    engine::Button* battle = buttonBattle.Get();
    // A card without a battle button ends here and keeps the reward look it already has.
    if (!battle) return;
    battle->gameObject().SetActive(data.isCanFight);
    if (engine::Button* won = buttonBattleWon.Get()) won->gameObject().SetActive(!data.isCanFight);
    SetRewardType(data.reward);
}
