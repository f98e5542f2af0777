#pragma once
// Base of the game's popups: shown by activating its object, hidden by deactivating it; an optional
// close button hides it. Subclasses extend Awake (calling this one), Show and Hide.
#include "core/BaseBehaviour.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"

class GroupPopupBase : public BaseBehaviour {
public:
    // May be unset: then nothing is bound.
    engine::Handle<engine::Button> buttonClose;

    // When the popup's object is created: binds the close button's click to Hide.
    void Awake() override;
    virtual void Show();
    virtual void Hide();
};
