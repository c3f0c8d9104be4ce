/*
 * Gives each object a process-wide number and a shared control block that handles read, and passes
 * destruction requests on to the World.
 */
#include "platform/scene/Object.h"

#include "platform/core/TypeInfo.h"
#include "platform/scene/World.h"

namespace Pellmoor::Platform {

namespace {
uint64_t g_nextInstanceId = 0;
}

Object::Object() : _instanceId(++g_nextInstanceId), _control(std::make_shared<ObjectControl>()) {
    _control->target = this;
}

Object::~Object() { ClearControl(); }

const TypeInfo& Object::GetTypeInfo() const { return TypeOf<Object>(); }

// World calls this before it frees an object; the destructor repeats it without harm.
void Object::ClearControl() {
    if (_control) _control->target = nullptr;
}

void Object::Destroy(Object* object) {
    if (object) World::Get().RequestDestroy(object);
}

void Object::DestroyImmediate(Object* object) {
    if (object) World::Get().DestroyImmediate(object);
}

}  // namespace Pellmoor::Platform
