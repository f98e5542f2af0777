/*
 * Builds tagged tween ids from text, an object or a transform, storing an instance id rather than
 * a pointer; null input leaves the id as default-built.
 */
#include "engine/TweenId.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

TweenId::TweenId(const char* text) {
    if (!text) return;
    m_Kind = Kind::Text;
    m_Text = text;
}

TweenId::TweenId(const Object* object) {
    if (!object) return;
    m_Kind = Kind::Object;
    m_Number = static_cast<int64_t>(object->GetInstanceID());
}

TweenId::TweenId(const Object& object) : TweenId(&object) {}

TweenId::TweenId(const Transform* transform) {
    if (!transform) return;
    m_Kind = Kind::Object;
    m_Number = static_cast<int64_t>(transform->gameObject().GetInstanceID());
}

TweenId::TweenId(const Transform& transform) : TweenId(&transform) {}

// An id of kind None matches nothing, not even another None, and ids of different kinds never
// match.
bool TweenId::Matches(const TweenId& other) const {
    if (m_Kind == Kind::None || other.m_Kind != m_Kind) return false;
    if (m_Kind == Kind::Text) return m_Text == other.m_Text;
    return m_Number == other.m_Number;
}

}  // namespace engine
