#pragma once
#include "platform/scene/Object.h"

namespace Pellmoor::Platform {

// A settings asset: shared data that lives for the whole run, loaded by name
// from the content and shared by every scene. Derive from it and list the
// fields in a static Reflect function.
class ScriptableObject : public Object {
    PELLMOOR_OBJECT(ScriptableObject, Object)
public:
    ScriptableObject() = default;
    ~ScriptableObject() override = default;

    // Called once after the asset's fields were loaded.
    virtual void OnLoaded() {}

protected:
    void DestroyNow() override {}
};

}  // namespace Pellmoor::Platform
