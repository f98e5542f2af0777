#pragma once
// The button bar between battles: fight, buy unit (normal, not-enough and no-space looks), buy with
// an ad, buy land, talents, shop, arena and auto-merge, the bottom button group and the feature
// icons. Its purchase looks follow the money and the board; one of its buttons pulses at a time
// (buy or land first, else fight). The pulse (`AnimateButton`) is shared with the game-over screen:
// a button's resting scale is recorded on its first pulse, in a map common to every user.
#include <cstdint>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class GroupInit : public engine::Component {
public:
    engine::Handle<engine::Button> buttonFight, buttonPvP, buttonBackPvP, buttonAutoMerge;
    engine::Handle<engine::GameObject> groupBottomButton, groupButtomButtonFight;
    engine::Handle<engine::Button> buttonBuy;
    engine::Handle<engine::GameObject> buttonBuyNormal, buttonBuyNotEnough, buttonBuyNotEnoughSpace;
    engine::Handle<engine::Button> buttonShowAdsBuyUnit;
    engine::Handle<engine::Text> textBuyCost, textBuyCostDisable;
    engine::Handle<engine::Button> buttonUpgradeTalent;
    engine::Handle<engine::Text> buttonUpgradeTalentText;
    engine::Handle<engine::GameObject> buttonUpgradeTalentNormal, buttonUpgradeTalentNotUnlock;
    engine::Handle<engine::GameObject> imageUpgradeTalentNormal, imageUpgradeTalentNotUnlock;
    engine::Handle<engine::GameObject> imageTalentNote;
    engine::Handle<engine::Button> buttonShop;
    engine::Handle<engine::Button> buttonBuyLand;
    engine::Handle<engine::GameObject> buttonBuyLandNormal, buttonBuyLandNotEnough, buttonBuyLandNotEnoughSpace;
    engine::Handle<engine::Text> textBuyLand, textBuyLandDisable;
    // The groups of the talents and shop buttons (the A/B application shows one of them).
    engine::Handle<engine::GameObject> groupTalentButton, groupShopButton;
    // Where the bottom group stands with and without the bottom banner (local positions).
    engine::Vector3 bottomGroupTransformWithBannerAds{0, 150, 0};
    engine::Vector3 bottomGroupTransformNoBannerAds{0, 0, 0};
    // The arena button's sprites, online and offline.
    std::string pvpOnline = "pvp_online";
    std::string pvpOffline = "pvp_offline";
    engine::Handle<engine::GameObject> battlePassMainIcon, specialOfferIcon, dailyMissionIcon, dailyGiftIcon;

    // Pulses `button` to its resting scale x `scale` and back in `duration` seconds each way,
    // endlessly; the running pulse in `tween` is stopped first. Returns the new pulse.
    static engine::Tween AnimateButton(engine::GameObject* button, engine::Tween& tween, float scale, float duration);
    template <class T>
    static engine::Tween AnimateButton(const engine::Handle<T>& button, engine::Tween& tween, float scale, float duration) {
        return AnimateButton(ObjectOf(button), tween, scale, duration);
    }
    // Kills the pulse and puts the button back at its recorded resting scale, when one is recorded.
    static void StopAnimateButton(engine::GameObject* button, engine::Tween& tween);
    template <class T>
    static void StopAnimateButton(const engine::Handle<T>& button, engine::Tween& tween) {
        StopAnimateButton(ObjectOf(button), tween);
    }
    // The recorded resting scale of a button; false when it never pulsed.
    static bool RestingScale(const engine::GameObject* button, engine::Vector3& scale);
    static void ResetForTests() { m_DictScaleOriginal.clear(); }

    // "COMING SOON" when the talents are off, "TALENTS" when unlocked, else "UNLOCK Lv20".
    void UpdateButtonTalent(bool isHaveTalent, bool unlock);
    void EnableButtonBuyUnit(bool isEnoughMoney);
    void EnableButtonBuyLand(bool enable);
    // The fight button pulses when neither purchase button does; otherwise its pulse is killed.
    void CheckAnimateButtonFight();
    void AnimateButtonFight();
    void SetTextPriceLand(const std::string& text);
    void SetTextPriceUnit(const std::string& text);
    // "ARENA" with the online sprite and touches, or "OFFLINE" with the offline sprite and none.
    void SetInternetConnectionUI(bool isConnected);

    bool IsBuyPulsing() const { return m_ButtonBuyTween.IsActive(); }
    bool IsLandPulsing() const { return m_ButtonBuyLandTween.IsActive(); }
    bool IsFightPulsing() const { return m_ButtonFightTween.IsActive(); }

    void OnDestroy() override;

private:
    template <class T>
    static engine::GameObject* ObjectOf(const engine::Handle<T>& h) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return h.Get();
        else
            return h ? &h->gameObject() : nullptr;
    }

    static std::map<uint64_t, engine::Vector3> m_DictScaleOriginal;  // by the button's instance id

    engine::Tween m_ButtonFightTween, m_ButtonBuyTween, m_ButtonBuyLandTween;
    engine::Handle<engine::Image> m_PvpImg;
    engine::Handle<engine::Text> m_PvpTxt;
};
