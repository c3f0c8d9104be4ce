#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/TypeInfo.h"

namespace Pellmoor::Platform {

// Shared between an object and every handle that refers to it. The object
// clears `target` when it is destroyed, so handles read as empty afterwards.
struct ObjectControl {
    class Object* target = nullptr;
};

// Declares the run-time type of a class derived from Object, once: its name,
// its base, the header it stands in and GetTypeInfo. Use it at the top of
// every component, settings asset and other engine object type; a type with
// editor fields also declares `static void Reflect(TypeBuilder<Type>&)`.
// TypeOf<T>() refuses a type that inherits this declaration from its base
// instead of making its own.
#define PELLMOOR_OBJECT(Type, BaseType)                                          \
public:                                                                           \
    using Base = BaseType;                                                        \
    using ThisObjectType = Type;                                                  \
    static constexpr const char* StaticTypeName = #Type;                          \
    static constexpr const char* StaticSourceFile = __FILE__;                     \
    const ::Pellmoor::Platform::TypeInfo& GetTypeInfo() const override {          \
        return ::Pellmoor::Platform::TypeOf<Type>();                              \
    }                                                                             \
                                                                                  \
private:

// Base of everything the engine names and destroys: scene objects,
// components and settings assets.
class Object {
public:
    static constexpr const char* StaticTypeName = "Object";
    static constexpr const char* StaticSourceFile = __FILE__;
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const TypeInfo& GetTypeInfo() const;

    const std::string& name() const { return _name; }
    virtual void SetName(std::string name) { _name = std::move(name); }
    uint64_t GetInstanceID() const { return _instanceId; }

    // True once destruction has been requested (the object may still exist
    // until the end of the frame).
    bool IsDestroyRequested() const { return _destroyRequested; }

    const std::shared_ptr<ObjectControl>& Control() const { return _control; }

    // Deferred destruction at the end of the frame (game objects take their
    // children and components with them; a component leaves its object).
    static void Destroy(Object* object);
    // Destroys at once; meant for tools and tests.
    static void DestroyImmediate(Object* object);

protected:
    // Called by the engine when the object really goes away.
    virtual void DestroyNow() = 0;
    void ClearControl();
    void MarkDestroyRequested() { _destroyRequested = true; }
    friend class World;

private:
    std::string _name;
    uint64_t _instanceId;
    bool _destroyRequested = false;
    std::shared_ptr<ObjectControl> _control;
};

} // namespace Pellmoor::Platform
