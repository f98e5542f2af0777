#pragma once
// A thin layer over the engine's object pool for template objects.
#include "engine/GameObject.h"

class TemplateHelper {
public:
    static void SetUpTemplate(engine::GameObject* templateObject) { SetUpTemplate(templateObject, 1); }
    static void SetUpTemplate(engine::GameObject* templateObject, int initNumber);
    static engine::GameObject* Clone(engine::GameObject* templateObject, engine::GameObject* parent = nullptr);
    template <class T>
    static T* Clone(engine::GameObject* templateObject, engine::GameObject* parent = nullptr) {
        engine::GameObject* g = Clone(templateObject, parent);
        return g ? g->GetComponent<T>() : nullptr;
    }
    // Clone, then the template's world position and rotation copied onto the instance.
    static engine::GameObject* CloneTransform(engine::GameObject* templateObject);
    // Clone, then the template's sprite copied onto the instance's sprite-drawing component (the
    // platform's engine::Image); an instance or template without one only gets cloned.
    static engine::GameObject* CloneRenderer(engine::GameObject* templateObject);
    // Back to its pool instead of being destroyed.
    static void Destroy(engine::GameObject* instance);
};
