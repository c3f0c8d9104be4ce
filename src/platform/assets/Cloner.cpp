/*
 * Copies an object tree in two passes. CopyTree builds the new objects and components and notes in
 * a map which copy stands for which original; Clone then copies field values and moves references
 * over through that map, which works because the whole copy exists by then. The Instantiate
 * overloads share this and differ in how they parent, pose and place the result. Placement in the
 * active scene comes last, when fields and pose are already final.
 */
#include "platform/assets/Cloner.h"

#include <unordered_map>

#include "platform/assets/EventList.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace Pellmoor::Platform {

namespace {

using ObjectMap = std::unordered_map<const Object*, Object*>;

// Declared ahead because RemapFields and RemapValue call each other: a record value has fields of
// its own, which may again be records or arrays.
void RemapValue(void* field, const FieldType& type, const ObjectMap& map);

// Follows the base chain so inherited fields are moved over too. Runtime fields are skipped, as
// CopyOwnFields does not copy them. For a record, `owner` is the address of the record itself.
void RemapFields(void* owner, const TypeInfo& type, const ObjectMap& map) {
    for (const TypeInfo* t = &type; t; t = t->base)
        for (const auto& f : t->fields)
            if (!f.runtime) RemapValue(f.address(owner), *f.type, map);
}

void RemapValue(void* field, const FieldType& type, const ObjectMap& map) {
    switch (type.kind) {
        case FieldKind::Ref: {
            Object* target = type.ref->get(field);
            if (!target) return;
            if (auto it = map.find(target); it != map.end()) type.ref->set(field, it->second);
            return;
        }
        case FieldKind::Array: {
            const ArrayOps& ops = *type.array;
            const FieldType& element = ops.element();
            // Numbers, text and similar elements cannot hold a reference, so a long array of them
            // is left without visiting its elements.
            if (element.kind != FieldKind::Ref && element.kind != FieldKind::Record &&
                element.kind != FieldKind::Array && element.kind != FieldKind::Event)
                return;
            size_t n = ops.size(field);
            for (size_t i = 0; i < n; ++i) RemapValue(ops.at(field, i), element, map);
            return;
        }
        case FieldKind::Record: RemapFields(field, *type.record(), map); return;
        case FieldKind::Event:
            for (auto& call : static_cast<EventList*>(field)->calls) {
                Object* target = call.target.get();
                if (!target) continue;
                if (auto it = map.find(target); it != map.end()) call.target = Ref<Object>(it->second);
                if (call.argument.o)
                    if (auto it = map.find(call.argument.o); it != map.end()) call.argument.o = it->second;
            }
            return;
        default: return;
    }
}

// Both objects must be of `type`. References still point at the originals afterwards; RemapFields
// has to follow where that matters.
void CopyOwnFields(const Object* from, Object* to, const TypeInfo& type) {
    for (const TypeInfo* t = &type; t; t = t->base)
        for (const auto& f : t->fields)
            if (!f.runtime)
                f.type->assign(f.address(static_cast<void*>(to)), f.address(const_cast<void*>(static_cast<const void*>(from))));
}

GameObject* CopyTree(const GameObject* original, ObjectMap& map, std::vector<std::pair<const Component*, Component*>>& pairs) {
    GameObject* copy = GameObject::CreateDetached(original->name());
    copy->SetTag(original->tag());
    copy->SetLayer(original->layer());
    copy->SetActive(original->activeSelf());
    map[original] = copy;
    const Transform* ot = original->transform();
    for (const auto& c : original->components()) {
        // A component about to be destroyed gets no copy and no map entry, so references to it
        // keep pointing at the original.
        if (c->IsDestroyRequested()) continue;
        const TypeInfo& type = c->GetTypeInfo();
        Component* made = nullptr;
        // A new object already owns a plain Transform, which is reused; another transform type is
        // added like other components.
        if (c.get() == ot) {
            made = (type.name == "Transform") ? copy->transform() : copy->AddComponent(type);
        } else {
            made = copy->AddComponent(type);
        }
        if (!made) continue;
        map[c.get()] = made;
        pairs.emplace_back(c.get(), made);
    }
    // Asked for after the loop, once the original's own transform type has been added.
    Transform* ct = copy->transform();
    ct->SetLocalPositionAndRotation(ot->localPosition(), ot->localRotation());
    ct->SetLocalScale(ot->localScale());
    for (Transform* child : ot->children()) {
        if (child->gameObject()->IsDestroyRequested()) continue;
        GameObject* cc = CopyTree(child->gameObject(), map, pairs);
        cc->transform()->SetParent(ct, false);
    }
    return copy;
}

GameObject* Clone(const GameObject* original, ObjectMap& map) {
    std::vector<std::pair<const Component*, Component*>> pairs;
    GameObject* copy = CopyTree(original, map, pairs);
    for (auto& [from, to] : pairs) {
        // Values are copied before remapping, because the map is searched by the original's
        // pointer, which the copied field holds at that moment.
        CopyOwnFields(from, to, from->GetTypeInfo());
        RemapFields(static_cast<Object*>(to), to->GetTypeInfo(), map);
    }
    return copy;
}

}  // namespace

GameObject* Cloner::CloneDetached(const GameObject* original) {
    if (!original) return nullptr;
    ObjectMap map;
    return Clone(original, map);
}

GameObject* Cloner::Instantiate(const GameObject* original, Transform* parent, bool worldSpace) {
    if (!original) {
        Log::Error("Instantiate: the object to copy is empty");
        return nullptr;
    }
    ObjectMap map;
    GameObject* copy = Clone(original, map);
    if (!parent && !original->IsTemplate()) {
        // A live object's copy keeps its world placement.
        copy->transform()->SetPositionAndRotation(original->transform()->position(), original->transform()->rotation());
    }
    // A copy at local (1,0,0) under an unrotated, unscaled parent at (5,0,0) ends at world (6,0,0)
    // here, but stays at (1,0,0) with `worldSpace`.
    if (parent && !worldSpace) {
        copy->transform()->SetParent(parent, false);
    } else if (parent) {
        copy->transform()->SetParent(parent, true);
    } else {
        World::Get().PlaceInActiveScene(copy);
    }
    return copy;
}

GameObject* Cloner::Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    if (!original) {
        Log::Error("Instantiate: the object to copy is empty");
        return nullptr;
    }
    ObjectMap map;
    GameObject* copy = Clone(original, map);
    // The copy is placed at the given world pose.
    if (parent) {
        // Parenting comes first: the pose is a world pose, and attaching afterwards with `false`
        // would read it as relative to the parent.
        copy->transform()->SetParent(parent, false);
        copy->transform()->SetPositionAndRotation(position, rotation);
    } else {
        copy->transform()->SetPositionAndRotation(position, rotation);
        World::Get().PlaceInActiveScene(copy);
    }
    return copy;
}

Component* Cloner::Instantiate(const Component* original, Transform* parent) {
    if (!original) return nullptr;
    ObjectMap map;
    GameObject* copy = Clone(original->gameObject(), map);
    // The component's whole object tree was copied; the map gives its counterpart, or null when
    // CopyTree left it out.
    Component* result = static_cast<Component*>(map[original]);
    if (parent)
        copy->transform()->SetParent(parent, false);
    else
        World::Get().PlaceInActiveScene(copy);
    return result;
}

Component* Cloner::Instantiate(const Component* original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    if (!original) return nullptr;
    ObjectMap map;
    GameObject* copy = Clone(original->gameObject(), map);
    Component* result = static_cast<Component*>(map[original]);
    if (parent) {
        copy->transform()->SetParent(parent, false);
        copy->transform()->SetPositionAndRotation(position, rotation);
    } else {
        copy->transform()->SetPositionAndRotation(position, rotation);
        World::Get().PlaceInActiveScene(copy);
    }
    return result;
}

void Cloner::CopyFields(const Component* from, Component* to) {
    // Types are compared by the address of their TypeInfo, so a base and a derived type do not
    // match and nothing is copied. References are taken over unchanged, without remapping.
    if (!from || !to || &from->GetTypeInfo() != &to->GetTypeInfo()) return;
    CopyOwnFields(from, to, from->GetTypeInfo());
}

}  // namespace Pellmoor::Platform
