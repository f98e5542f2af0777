/*
 * Reaches the transform through the collider, so an empty hit gives null.
 */
#include "engine/RaycastHit.h"

#include "engine/Collider.h"

namespace engine {

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

}  // namespace engine
