/*
 * Assembles the talent panel's object tree in code and stores each part in the field of the
 * component that uses it. MakeCell produces the talent cells for both the grid and the reveal
 * card, working out their places from a running index. Build goes from the panel root down through
 * buttons, grid, reveal view and tooltip, and hides the root last.
 */
#include "battle/TalentPanelScene.h"

#include "battle/CardTalent.h"
#include "battle/GroupUpgradeTalent.h"
#include "battle/SceneUi.h"
#include "battle/TalentItemUI.h"
#include "core/Tooltip.h"

using engine::GameObject;
using SceneUi::Group;
using SceneUi::MakeButton;
using SceneUi::MakeImage;
using SceneUi::MakeText;
using SceneUi::Panel;

namespace {

// A cell of `talent` at index i of the ten (three columns).
TalentItemUI* MakeCell(TalentType talent, int i, GameObject* parent) {
    // The grid and the card each get a cell of this name, so the name alone does not tell them
    // apart; the parent does.
    auto* cell = Group<TalentItemUI>("Talent" + TalentTypes::Name(talent), parent);
    // The cell's Awake reads talentType, descriptionTemp and buttonTalent once, so they must be
    // set before it runs.
    cell->talentType = talent;
    GameObject* g = &cell->gameObject();
    cell->buttonTalent = MakeButton("Button", g);
    cell->levelText = MakeText("LevelText", g);
    cell->descriptionTemp = MakeText("DescriptionTemp", g);
    cell->lockIcon = Panel("LockIcon", g);
    cell->tooltipPositionLeft = Panel("TooltipLeft", g);
    cell->tooltipPositionRight = Panel("TooltipRight", g);
    cell->tooltipPositionCenter = Panel("TooltipCenter", g);
    // Cells fill row by row: index 7 is column 1, row 2, which gives x = 0, anchorPos9 y = 390 -
    // 520 = -130 and anchorPos8 y = -260.
    const int col = i % 3;
    const int row = i / 3;
    cell->tooltipBackgroundType = col == 0 ? TooltipBackgroundType::Left : col == 2 ? TooltipBackgroundType::Right
                                                                                      : TooltipBackgroundType::Center;
    const float x = (static_cast<float>(col) - 1.0f) * TalentPanelScene::kCellWidth;
    // Ten cells take four rows, at 390, 130, -130 and -390, which is symmetric about 0. With three
    // rows the half-cell shift gives 260, 0 and -260.
    const float y = 390.0f - static_cast<float>(row) * TalentPanelScene::kCellHeight;
    cell->anchorPos9 = {x, y};
    cell->anchorPos8 = {x, y - TalentPanelScene::kCellHeight / 2.0f};  // three rows, centred
    return cell;
}

}  // namespace

GroupUpgradeTalent* TalentPanelScene::Build(GameObject* canvas) {
    auto* panel = Group<GroupUpgradeTalent>("GroupUpgradeTalent", canvas);
    GameObject* root = &panel->gameObject();
    panel->buttonClose = MakeButton("ButtonClose", root);
    panel->buttonBuy = MakeButton("ButtonBuy", root);
    panel->buttonBuyNormal = MakeImage("Normal", &panel->buttonBuy->gameObject());
    panel->buttonBuyNotEnough = MakeImage("NotEnough", &panel->buttonBuy->gameObject());
    // Each caption is a child of its own look, so switching between the two looks switches the
    // caption as well.
    panel->buttonBuyText = MakeText("Text", &panel->buttonBuyNormal->gameObject());
    panel->buttonBuyTextDisable = MakeText("TextDisable", &panel->buttonBuyNotEnough->gameObject());
    panel->buttonWatchAd = MakeButton("ButtonWatchAd", root);
    panel->buttonWatchAdNormal = MakeImage("Normal", &panel->buttonWatchAd->gameObject());
    panel->buttonWatchAdCooldown = MakeImage("Cooldown", &panel->buttonWatchAd->gameObject());
    panel->buttonWatchAdText = MakeText("Text", &panel->buttonWatchAdNormal->gameObject());
    panel->buttonWatchAdTextDisable = MakeText("TextDisable", &panel->buttonWatchAdCooldown->gameObject());
    panel->upgradeCountText = MakeText("UpgradeCountText", root);
    panel->upgradeMaxText = MakeText("UpgradeMaxText", root);

    GameObject* grid = Panel("GridLayoutGroup", root);
    panel->gridLayoutGroup = grid;
    // The index advances only for types that pass IsTalent, so skipped types leave no gap in the
    // grid.
    int i = 0;
    for (TalentType talent : TalentTypes::kAll)
        if (TalentTypes::IsTalent(talent)) MakeCell(talent, i++, grid);

    GameObject* reveal = Panel("GroupOpenCardTalent", root);
    panel->groupOpenCardTalent = reveal;
    auto* card = Group<CardTalent>("CardTalent", reveal);
    card->textName = MakeText("TextName", &card->gameObject());
    card->textDescription = MakeText("TextDescription", &card->gameObject());
    // Restarting at 0 gives the card's cells the same places as their twins in the grid.
    i = 0;
    for (TalentType talent : TalentTypes::kAll)
        if (TalentTypes::IsTalent(talent)) MakeCell(talent, i++, &card->gameObject());
    panel->cardTalent = card;
    panel->buttonClaimTalentCard = MakeButton("ButtonClaimTalentCard", reveal);
    // The reveal view has its own inactive flag, so activating the root alone shows the panel
    // without it.
    reveal->SetActive(false);

    auto* tooltip = Group<Tooltip>("TalentTooltip", root);
    GameObject* t = &tooltip->gameObject();
    tooltip->buttonBackgroundClick = MakeButton("BackgroundClick", t);
    GameObject* box = Panel("ToolTip", t);
    tooltip->toolTipObject = box;
    tooltip->backgroundCenter = Panel("BackgroundCenter", box);
    tooltip->backgroundLeft = Panel("BackgroundLeft", box);
    tooltip->backgroundRight = Panel("BackgroundRight", box);
    tooltip->textTitle = MakeText("Title", box);
    tooltip->textContent = MakeText("Content", box);
    panel->talentTooltip = tooltip;

    root->SetActive(false);
    return panel;
}
