/*
 * Answers a component's questions about its object by forwarding to the owning GameObject. A
 * component with no owner yet uses its own Object name.
 */
#include "platform/scene/Component.h"

#include "platform/core/TypeInfo.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace Pellmoor::Platform {

Component::~Component() = default;

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }

const std::string& Component::tag() const { return _gameObject->tag(); }

bool Component::CompareTag(const std::string& tag) const { return _gameObject && _gameObject->CompareTag(tag); }

const std::string& Component::name() const { return _gameObject ? _gameObject->name() : Object::name(); }

void Component::SetName(std::string name) {
    if (_gameObject)
        _gameObject->SetName(std::move(name));
    else
        Object::SetName(std::move(name));
}

// RemoveComponent erases the owning pointer, which deletes this component, so nothing here may
// touch members after the call.
void Component::DestroyNow() {
    if (_gameObject) _gameObject->RemoveComponent(this);
}

}  // namespace Pellmoor::Platform
