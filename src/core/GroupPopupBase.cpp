/*
 * Shows and hides the popup by switching its object on and off; a close click goes through virtual
 * Hide, so subclass overrides run too.
 */
#include "core/GroupPopupBase.h"

#include "engine/GameObject.h"

void GroupPopupBase::Awake() {
    engine::Button* close = buttonClose.Get();
    if (!close) return;
    engine::Handle<GroupPopupBase> self(this);
    close->onClick.AddListener([self] {
        if (GroupPopupBase* popup = self.Get()) popup->Hide();
    });
}

void GroupPopupBase::Show() { gameObject().SetActive(true); }

void GroupPopupBase::Hide() { gameObject().SetActive(false); }
