#pragma once
// Builds the talent panel with its scene values: the buttons and their looks, the count texts, a
// grid of the ten talent cells (three columns; the places of each cell with and without the
// dispatch talent's cell), the reveal view with its card (ten cells of its own) and claim button,
// and the tooltip. The panel starts closed.
#include "engine/GameObject.h"

class GroupUpgradeTalent;

struct TalentPanelScene {
    static constexpr float kCellWidth = 300.0f;
    static constexpr float kCellHeight = 260.0f;

    // The panel under `canvas`, inside the scene's load.
    static GroupUpgradeTalent* Build(engine::GameObject* canvas);
};
