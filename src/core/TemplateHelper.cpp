/*
 * Hands out instances of template objects from the shared object pool and takes them back. The
 * clone variants go through Clone first and then copy state from the template.
 */
#include "core/TemplateHelper.h"

#include "engine/Log.h"
#include "engine/ObjectPool.h"
#include "engine/ui/Image.h"

void TemplateHelper::SetUpTemplate(engine::GameObject* templateObject, int initNumber) {
    if (!templateObject) {
        engine::Log::Info("SetUpTemplate: template is null");
        return;
    }
    engine::ObjectPool::Instance().CreatePool(templateObject, initNumber);
}

engine::GameObject* TemplateHelper::Clone(engine::GameObject* templateObject, engine::GameObject* parent) {
    if (!templateObject) return nullptr;
    return engine::ObjectPool::Instance().Take(templateObject, parent);
}

engine::GameObject* TemplateHelper::CloneTransform(engine::GameObject* templateObject) {
    engine::GameObject* g = Clone(templateObject);
    // A non-null instance also proves that templateObject is non-null, because Clone returns null
    // for a null template.
    if (g) {
        g->transform().SetPosition(templateObject->transform().position());
        g->transform().SetRotation(templateObject->transform().rotation());
    }
    return g;
}

engine::GameObject* TemplateHelper::CloneRenderer(engine::GameObject* templateObject) {
    engine::GameObject* g = Clone(templateObject);
    if (g) {
        const engine::Image* source = templateObject->GetComponent<engine::Image>();
        engine::Image* target = g->GetComponent<engine::Image>();
        // Only the sprite reference is assigned; the image's other settings stay as the pool
        // delivered them.
        if (source && target) target->sprite = source->sprite;
    }
    return g;
}

void TemplateHelper::Destroy(engine::GameObject* instance) {
    if (!instance) return;
    // Return reports whether the pool took the object; one it refuses is destroyed for good, so
    // callers must not use the instance after this call.
    if (!engine::ObjectPool::Instance().Return(instance)) engine::GameObject::Destroy(instance);
}
