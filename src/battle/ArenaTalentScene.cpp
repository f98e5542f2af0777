/*
 * Builds the arena, talent and A/B parts of the battle scene in code. Build creates the layout
 * switcher, the optional A/B component, the talent controller and the arena controller with its
 * panel, links them to each other and to the battle controller, and returns handles to them.
 * UseCamera then passes the camera to the parts that need it, as Build takes none.
 */
#include "battle/ArenaTalentScene.h"

#include <string>

#include "battle/ABTestController.h"
#include "battle/AbBattleArea.h"
#include "battle/BattleArena.h"
#include "battle/CameraController.h"
#include "battle/DailyGift.h"
#include "battle/FakePvpController.h"
#include "battle/GameController.h"
#include "battle/GroupInit.h"
#include "battle/GroupPvp.h"
#include "battle/PvpRewardChestBar.h"
#include "battle/PvpTuskelInfo.h"
#include "battle/RewardUiPrefab.h"
#include "battle/SceneUi.h"
#include "battle/UpgradeTalentController.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/InputField.h"
#include "state/ConfigAssets.h"

using engine::GameObject;
using SceneUi::Group;
using SceneUi::MakeButton;
using SceneUi::MakeImage;
using SceneUi::MakeText;
using SceneUi::Panel;

namespace {

constexpr float kChestBarWidth = 800.0f;

// Builds one opponent card. The value texts are children of their reward panels, so hiding a panel
// hides its number too. Without withBattleButton the two button handles are left unassigned, as on
// the TuskelInit card.
PvpTuskelInfo* MakeCard(const std::string& name, GameObject* parent, bool withBattleButton) {
    auto* card = Group<PvpTuskelInfo>(name, parent);
    GameObject* g = &card->gameObject();
    card->imageAvatar = MakeImage("Avatar", g);
    card->imageCountry = MakeImage("Country", g);
    card->textLevel = MakeText("Level", g);
    card->textName = MakeText("Name", g);
    card->rewardGold = Panel("RewardGold", g);
    card->textGoldValue = MakeText("GoldValue", card->rewardGold.Get());
    card->rewardCard1 = Panel("RewardCard1", g);
    card->textCardValue1 = MakeText("CardValue1", card->rewardCard1.Get());
    card->rewardCard3 = Panel("RewardCard3", g);
    card->textCardValue3 = MakeText("CardValue3", card->rewardCard3.Get());
    if (withBattleButton) {
        card->buttonBattle = MakeButton("ButtonBattle", g);
        card->buttonBattleWon = MakeButton("ButtonBattleWon", g);
    }
    return card;
}

PvpRewardChestBar* MakeChestBar(GameObject* parent) {
    auto* bar = Group<PvpRewardChestBar>("PvpRewardChestBar", parent);
    GameObject* g = &bar->gameObject();
    bar->m_Progress = MakeImage("Progress", g);
    // Image types other than Filled ignore the fill amount, so a progress image needs this one.
    bar->m_Progress->type = engine::Image::Type::Filled;
    GameObject* stages = Panel("Stages", g);
    engine::RectTransform::Of(*stages).SetSizeDelta({kChestBarWidth, 60.0f});
    bar->m_StageParent = stages;
    bar->m_StateUnDoneParent = Panel("StagesUndone", g);
    // One stage serves as the template: it gets its Number and Done children first and is then
    // switched off, so the template itself is not seen in the bar.
    GameObject* stage = Panel("HexaStage", g);
    MakeText("Number", stage);
    Panel("Done", stage);
    stage->SetActive(false);
    bar->stageTemplate = stage;
    return bar;
}

}  // namespace

// Builds the whole arena panel under the canvas and wires each widget to its GroupPvp member. The
// cards, the refresh and close buttons and the chest bar sit under PanelSelect and so hide with
// it, while the reward popups, the name field and the peek button hang from the root and do not
// depend on it.
GroupPvp* ArenaTalentScene::BuildPanel(GameObject* canvas) {
    auto* panel = Group<GroupPvp>("GroupPvp", canvas);
    GameObject* root = &panel->gameObject();
    GameObject* select = Panel("PanelSelect", root);
    panel->objPanelSelect = select;
    // The number of cards comes from the array in GroupPvp, so resizing it there is enough.
    for (std::size_t i = 0; i < panel->tuskelInfoArray.size(); ++i)
        panel->tuskelInfoArray[i] = MakeCard("Tuskel" + std::to_string(i), select, true);
    panel->buttonClose = MakeButton("ButtonClose", select);
    panel->buttonRefresh = MakeButton("ButtonRefresh", select);
    panel->textTimeReset = MakeText("TextTimeReset", select);
    panel->objNoTuskelsFound = Panel("NoTuskelsFound", select);
    panel->pvpRewardChestBar = MakeChestBar(select);
    panel->chestClose = MakeButton("ChestClose", select);
    panel->chestOpen = MakeButton("ChestOpen", select);
    GameObject* info = Panel("InitInfo", root);
    panel->objInitInfo = info;
    panel->tuskelInfoInit = MakeCard("TuskelInit", info, false);
    auto* name = Group<engine::InputField>("PlayerNameInputField", root);
    name->textComponent = MakeText("Text", &name->gameObject());
    panel->playerNameInputField = name;
    panel->groupReward = RewardUiPrefab::BuildRewardPopup("GroupReward", root);
    panel->groupRewardTreasure = RewardUiPrefab::BuildRewardPopup("GroupRewardTreasure", root);
    panel->buttonPeek = MakeButton("ButtonPeek", root);
    panel->m_ButtonPeekImg = panel->buttonPeek->image();
    // A round button on the right, under the level bar: its two looks are sprite placeholders.
    engine::RectTransform& peek = engine::RectTransform::Of(panel->buttonPeek->gameObject());
    peek.SetAnchoredPosition({440, 560});
    peek.SetSizeDelta({110, 110});
    panel->SetButtonPeekSpr(false);
    // The panel starts hidden; it is switched off once its children are in place.
    root->SetActive(false);
    return panel;
}

ArenaTalentScene ArenaTalentScene::Build(GameObject& host, GameController& gc, const BattleArena& battleArena, bool abTest) {
    ArenaTalentScene scene;
    // Without a canvas scaler the panel is built with a null parent.
    GameObject* canvas = gc.canvasScaler ? &gc.canvasScaler->gameObject() : nullptr;

    auto* area = Group<AbBattleArea>("AbBattleArea", nullptr);
    GameObject* layouts = &area->gameObject();
    // Two cities, to match the two poses per origin made below: index i must mean the same layout
    // in each list, because SetAb uses one value for all of them.
    for (int i = 0; i < 2; ++i) area->cities.push_back(GameObject::Create("City" + std::to_string(i), layouts));
    // Makes the arena's own object the origin and records two poses for it. Layout 1 keeps the
    // present pose and layout 0 lies 1 unit further along x: a source at (2, 0, 3) gives (3, 0, 3)
    // for 0 and (2, 0, 3) for 1. The poses are separate objects, so SetAb can move the origin and
    // later return it.
    auto addLayouts = [&](engine::Handle<GameObject>& origin, std::vector<engine::Handle<GameObject>>& variants,
                          const engine::Handle<GameObject>& source, const char* name) {
        GameObject* from = source.Get();
        // A missing source leaves the origin unset and its list empty, which CopyPose skips.
        if (!from) return;
        origin = from;
        for (int i = 0; i < 2; ++i) {
            GameObject* pose = GameObject::Create(std::string(name) + std::to_string(i), layouts);
            pose->transform().SetPosition(from->transform().position() + engine::Vector3{i == 0 ? 1.0f : 0.0f, 0.0f, 0.0f});
            pose->transform().SetRotation(from->transform().rotation());
            pose->transform().SetLocalScale(from->transform().localScale());
            variants.push_back(pose);
        }
    };
    // Only the battle and wait areas get poses; the train, spawn and barrier lists stay empty, so
    // SetAb does not move those.
    addLayouts(area->battleAreaOrigin, area->battleAreas, battleArena.battleArea, "BattleArea");
    addLayouts(area->waitAreaOrigin, area->waitAreas, battleArena.waitArea, "WaitArea");
    scene.abBattleArea = area;

    // Without abTest the layout switcher still exists, but no ABTestController is made to drive it
    // and scene.abTest is not assigned.
    if (abTest) {
        auto* ab = GameObject::Create("ABTestController", &host)->AddComponent<ABTestController>();
        ab->assets = AbTestAssets::LoadShipped();
        ab->bonusBossConfigNormal = Quenzo::ConfigAssets::LoadBonusBossConfig(Quenzo::ConfigAssets::BonusBossConfigNormalName);
        ab->bonusBossConfigAllyCantLose = Quenzo::ConfigAssets::LoadBonusBossConfig();
        ab->abBattleArea = area;
        scene.abTest = ab;
    }

    auto* talents = GameObject::Create("UpgradeTalentController", &host)->AddComponent<UpgradeTalentController>();
    talents->talentItemEntityV1 = Quenzo::ConfigAssets::LoadTalentItemEntity(Quenzo::ConfigAssets::TalentItemEntityV1Name);
    talents->talentItemEntityV2 = Quenzo::ConfigAssets::LoadTalentItemEntity(Quenzo::ConfigAssets::TalentItemEntityV2Name);
    scene.talents = talents;

    auto* arena = GameObject::Create("FakePvpController", &host)->AddComponent<FakePvpController>();
    // The handle is copied here, so gc.groupInit has to be set before Build runs; a later change
    // does not reach the arena controller.
    arena->m_GroupInit = gc.groupInit;
    GroupPvp* panel = BuildPanel(canvas);
    arena->m_GroupPvp = panel;
    scene.arena = arena;
    scene.groupPvp = panel;
    return scene;
}

// Call this before ABTestController::InitABTest if the camera variant is to apply, because
// SetupCameraABTest returns early while its camera handle is empty. Parts that were not built are
// skipped.
void ArenaTalentScene::UseCamera(CameraController* camera) const {
    if (ABTestController* ab = abTest.Get()) ab->cameraController = camera;
    if (FakePvpController* pvp = arena.Get()) pvp->m_CameraController = camera;
}
