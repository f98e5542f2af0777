#pragma once
// The arena's panel: the opponent selection (three opponent cards, the refresh button, the reset
// countdown, the chest bar and chest), the opponent-info box and the player-name field shown beside
// the pre-fight bar in a PvP battle, the win and chest reward popups, and the peek button. The
// arena controller drives it; it reads PvpData, Game and PlayerSecret from Pool.
#include <array>
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

class DailyGift;
class PvpRewardChestBar;
class PvpTuskelInfo;

class GroupPvp : public engine::Component {
public:
    engine::Handle<engine::GameObject> objPanelSelect;
    engine::Handle<engine::GameObject> objInitInfo;
    std::array<engine::Handle<PvpTuskelInfo>, 3> tuskelInfoArray;
    engine::Handle<engine::Button> buttonClose, buttonRefresh;
    engine::Handle<PvpTuskelInfo> tuskelInfoInit;
    // The win and chest rewards: three-card reward popups (the normal and bonus cards are used).
    engine::Handle<DailyGift> groupReward;
    engine::Handle<DailyGift> groupRewardTreasure;
    engine::Handle<PvpRewardChestBar> pvpRewardChestBar;
    engine::Handle<engine::Button> chestClose, chestOpen;
    engine::Handle<engine::Text> textTimeReset;
    engine::Handle<engine::GameObject> objNoTuskelsFound;
    engine::Handle<engine::InputField> playerNameInputField;
    engine::Handle<engine::Button> buttonPeek;
    engine::Handle<engine::Image> m_ButtonPeekImg;
    std::string m_PeekAllySpr = "PeekAlly";
    std::string m_PeekEnemySpr = "PeekEnemy";
    // The chest's shake.
    float duration = 1.0f;
    float strength = 1.0f;
    int vibrato = 1000;
    float randomness = 20.0f;
    bool snapping = true;
    float shakeDelay = 0.1f;

    // When the panel first runs: the close button hides the selection; a player without an arena
    // name gets "Player " and a number from 10000 to 9999999 (engine's global generator), shown in
    // the name field, which stores an edited name when it loses focus.
    void Start() override;

    void ShowPanelSelect();
    void HidePanelSelect();
    bool IsPanelSelectShown() const;
    void ShowInitInfo();
    void HideInitInfo();
    // The three cards from the opponents (hidden, with the no-opponents note, when the player's next
    // level has no line-up data); the gold card shows the gold reward, and without an empty owned
    // slot the card rewards show as gold (the price, twice the price).
    void RefreshTuskelInfo();
    void SetGoldReward(PvpTuskelInfo& tuskelInfo, int64_t gold);
    // The chest bar shows the wins; at the last stage the closed chest shakes and takes presses.
    void UpdateTreasureBar();
    void OnOpenChest();
    void SetInternetConnectionUI(bool isConnected);
    void SetButtonPeekSpr(bool isPeekEnemy);

    const engine::Sequence& chestShake() const { return m_TweenChestShake; }

private:
    engine::Sequence m_TweenChestShake;
};
