/*
 * Gives the physics tests a fixture that installs the physics step, builds simple objects with
 * colliders, and records the callbacks they get. Log attaches a PhysicsContactLog to an object and
 * points it at the fixture's one event list, so callbacks of several objects land there in the
 * order they happen. A test runs frames, then calls Take to read and clear that list, or looks
 * into the log component itself for the full hit and collision data.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "scene/EngineFixture.h"

// Writes every contact callback of its object into a shared log as
// "<object>.<Callback>(<other object>)".
class PhysicsContactLog : public Pellmoor::Platform::Behaviour {
    PELLMOOR_OBJECT(PhysicsContactLog, Pellmoor::Platform::Behaviour)
public:
    // Borrowed, not owned. While it is null no text is written, but hits and collisions are still
    // kept.
    std::vector<std::string>* log = nullptr;
    // Copies of the hits, whose object pointers are not kept alive by the log; read them before
    // those objects are destroyed.
    std::vector<Pellmoor::Platform::ControllerColliderHit> hits;
    std::vector<Pellmoor::Platform::Collision> collisions;
    void OnTriggerEnter(Pellmoor::Platform::Collider* other) override { Write("TriggerEnter", other); }
    void OnTriggerStay(Pellmoor::Platform::Collider* other) override { Write("TriggerStay", other); }
    void OnTriggerExit(Pellmoor::Platform::Collider* other) override { Write("TriggerExit", other); }
    void OnCollisionEnter(const Pellmoor::Platform::Collision& c) override { Record("CollisionEnter", c); }
    void OnCollisionStay(const Pellmoor::Platform::Collision& c) override { Record("CollisionStay", c); }
    void OnCollisionExit(const Pellmoor::Platform::Collision& c) override { Record("CollisionExit", c); }
    void OnControllerColliderHit(const Pellmoor::Platform::ControllerColliderHit& hit) override {
        hits.push_back(hit);
        if (log) log->push_back(gameObject()->name() + ".Hit(" + hit.gameObject->name() + ")");
    }

private:
    void Write(const char* what, Pellmoor::Platform::Collider* other) {
        if (log) log->push_back(gameObject()->name() + "." + what + "(" + other->gameObject()->name() + ")");
    }
    // Keeps the whole collision as well as its text line, so a test can check details that the
    // line leaves out.
    void Record(const char* what, const Pellmoor::Platform::Collision& c) {
        collisions.push_back(c);
        Write(what, c.collider);
    }
};

// A fresh engine (see EngineFixture) with the physics step installed, and
// helpers that build the usual test objects. Physics defaults are restored
// after every test.
class PhysicsFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Pellmoor::Platform::PhysicsModule::Install();
    }
    // Runs in the reverse order of SetUp: the engine is torn down first, then the physics module.
    void TearDown() override {
        EngineFixture::TearDown();
        Pellmoor::Platform::PhysicsModule::Shutdown();
    }

    // Layer and position are set before the helpers below add a collider, so the collider finds
    // both in place from its start.
    Pellmoor::Platform::GameObject* Object(const std::string& name, const Pellmoor::Platform::Vector3& position,
                                           int layer = 0) {
        auto* go = Pellmoor::Platform::GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        return go;
    }
    Pellmoor::Platform::BoxCollider* Box(const std::string& name, const Pellmoor::Platform::Vector3& position,
                                         const Pellmoor::Platform::Vector3& size, int layer = 0, bool trigger = false) {
        auto* box = Object(name, position, layer)->AddComponent<Pellmoor::Platform::BoxCollider>();
        // The collider already exists with its default size here, so every test built on this also
        // relies on the setters updating a live collider.
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    Pellmoor::Platform::SphereCollider* Sphere(const std::string& name, const Pellmoor::Platform::Vector3& position,
                                               float radius, bool trigger = false) {
        auto* sphere = Object(name, position)->AddComponent<Pellmoor::Platform::SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(trigger);
        return sphere;
    }
    // The object stays on layer 0, and its position is the middle of the capsule: at y = 1 with
    // height 2 the feet are at 0.
    Pellmoor::Platform::CharacterController* Controller(const std::string& name,
                                                        const Pellmoor::Platform::Vector3& position,
                                                        float radius = 0.5f, float height = 2.0f) {
        auto* cc = Object(name, position)->AddComponent<Pellmoor::Platform::CharacterController>();
        cc->SetRadius(radius);
        cc->SetHeight(height);
        return cc;
    }
    // Takes any component and logs for its whole object. Only callbacks after this call are seen,
    // so attach it before the move under test.
    PhysicsContactLog* Log(Pellmoor::Platform::Component* c) {
        auto* log = c->gameObject()->AddComponent<PhysicsContactLog>();
        log->log = &events;
        return log;
    }
    // Events of the last frames, then forgotten.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        // Swapping empties the list but leaves it at the same address, which the attached logs go
        // on writing to.
        out.swap(events);
        return out;
    }

    std::vector<std::string> events;
};
