#pragma once
// A panel that shows and hides itself: Show activates its object, Hide deactivates it. Subclasses
// may animate; this one ignores the flag and the callback.
#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace Quenzo {

class MenuCommon : public engine::Component {
public:
    bool IsAnimating = false;

    virtual void Show(bool isAnimate = false, std::function<void()> afterShowAction = nullptr) {
        (void)isAnimate;
        (void)afterShowAction;
        gameObject().SetActive(true);
    }
    virtual void Hide(bool isAnimate = false, std::function<void()> afterHideAction = nullptr) {
        (void)isAnimate;
        (void)afterHideAction;
        gameObject().SetActive(false);
    }
};

}  // namespace Quenzo
