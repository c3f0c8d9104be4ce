/*
 * Bounds-checks contact lookups: with two contacts, index 2 logs an error and returns a default
 * ContactPoint, whose collider pointers are null.
 */
#include "platform/physics/Collision.h"

#include <string>

#include "platform/core/Log.h"

namespace Pellmoor::Platform {

ContactPoint Collision::GetContact(int index) const {
    if (index < 0 || index >= contactCount()) {
        Log::Error("Collision.GetContact: index " + std::to_string(index) + " is out of range (" +
                   std::to_string(contactCount()) + " contacts)");
        return ContactPoint();
    }
    return contacts[static_cast<size_t>(index)];
}

}  // namespace Pellmoor::Platform
