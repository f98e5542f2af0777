#pragma once
// Placeholder of the old battle status bar (the tug-of-war meter of the fighting bar): state only,
// it counts its resets. The real bar replaces it.
#include "engine/Component.h"

class BattleStatusBar : public engine::Component {
public:
    int resetCount = 0;
    void ResetBar() { ++resetCount; }
};
