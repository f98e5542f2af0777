#pragma once
// Placeholder of the bar shown while fighting: the replay button, the hold-fight button (held to
// send the allies; its pointer trigger carries the press and the release) and the status bar. No
// behaviour of its own, as the real one.
#include "battle/BattleStatusBar.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"

class GroupFighting : public engine::Component {
public:
    engine::Handle<engine::Button> buttonReplayFight;
    engine::Handle<engine::Button> buttonHoldFight;
    engine::Handle<engine::EventTrigger> buttonHoldFightTrigger;  // pointer down and up of the hold button
    engine::Handle<engine::GameObject> tutHoldFire;
    engine::Handle<BattleStatusBar> battleStatusBar;
};
