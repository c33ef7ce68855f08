/*
 * Finds the transform or body behind a contact or ray hit, giving null when the hit names no
 * object or collider.
 */
#include "engine/physics/collision.h"

#include "engine/physics/collider.h"

namespace engine {

Transform* Collision::transform() const { return gameObject ? gameObject->transform() : nullptr; }

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

}  // namespace engine
