#pragma once
// Placeholder of the floating result text (the strength verdict at the fight button, the dispatch
// verdict): it keeps the text and font size set and counts ShowEffect. The real effect replaces it.
#include <string>

#include "engine/Component.h"

class EffectCoinUI : public engine::Component {
public:
    struct Text {
        std::string text;
        int fontSize = 100;
    };
    Text tmpText;
    int showCount = 0;
    void ShowEffect() { ++showCount; }
};
