#pragma once
// Overrides the sizes a layout group reads for this object; -1 leaves a value to the object's
// own content (a layout group on it, a text). With ignoreLayout the parent's layout group skips
// the object.
#include "engine/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class LayoutElement : public Cloneable<LayoutElement> {
public:
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;

    void Awake() override { RectTransform::Of(gameObject()); }
};

}  // namespace engine
