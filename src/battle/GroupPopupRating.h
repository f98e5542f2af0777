#pragma once
// Placeholder of the rating popup: its store keys and a count of the times it was shown (the
// controller shows its object and runs EffectShowPopup). The real popup with its stars replaces it.
#include "engine/Component.h"

class GroupPopupRating : public engine::Component {
public:
    static constexpr const char* KEY_COUNT_SHOW = "keyCountShow";
    static constexpr const char* KEY_NEXT_SHOW = "keyNextShow";
    static constexpr const char* KEY_RATED = "keyRated";

    int showCount = 0;
    void EffectShowPopup() { ++showCount; }
};
