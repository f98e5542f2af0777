#pragma once
// One opponent card of the arena: the opponent's name (upper-cased), shown level and country flag,
// the look of its reward (gold, one card, three-star card) and, on the selection's cards, the
// battle button or the won mark.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/PvpData.h"

class FakeNameData;

class PvpTuskelInfo : public engine::Component {
public:
    PvpRewardType rewardType = PvpRewardType::Gold;
    engine::Handle<engine::Image> imageAvatar, imageCountry;
    engine::Handle<engine::Text> textLevel, textName;
    engine::Handle<engine::GameObject> rewardGold;
    engine::Handle<engine::Text> textGoldValue;
    engine::Handle<engine::GameObject> rewardCard1;
    engine::Handle<engine::Text> textCardValue1;
    engine::Handle<engine::GameObject> rewardCard3;
    engine::Handle<engine::Text> textCardValue3;
    engine::Handle<engine::Button> buttonBattle, buttonBattleWon;

    // Exactly one of the three reward looks shows.
    void SetRewardType(PvpRewardType type);
    // Name, level and flag (none for a country without an entry); a card with a battle button also
    // shows the button or the won mark and takes the opponent's reward look.
    void SetTuskelData(const PvpTuskelData& data, FakeNameData* names);
};
