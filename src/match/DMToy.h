#pragma once
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Collider;
class GameObject;
class Material;
class MeshRenderer;
class TrailRenderer;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

class DeathMatchAgent;
class ToysController;

// One toy on the water: its owner and its look. A toy is grey (owner −1,
// collectable by anyone) from the moment it wakes; once dealt it wears its
// owner's toy colour and only the owner can collect it. Collection itself is
// the toy field's distance check, not a trigger: the trigger is switched off
// when the toy wakes. Collected toys are deactivated, never destroyed.
class DMToy : public Platform::Behaviour {
    PELLMOOR_OBJECT(DMToy, Platform::Behaviour)
public:
    static constexpr int kNoOwner = -1;
    static constexpr float kAnimateTime = 0.25f;

    static void Reflect(Platform::TypeBuilder<DMToy>& t);

    Platform::Ref<Platform::Collider> trigger;
    Platform::Ref<ToysController> toysController;
    Platform::Ref<Platform::MeshRenderer> toyBody;
    Platform::Ref<Platform::Material> neutralMaterial;
    Platform::Ref<Platform::TrailRenderer> trail;
    // A dark ring around the toy, shown while the player owns it and the
    // colour-blind aid is on: the player's toys differ by outline, not only
    // by colour (dark stands out on the white foam and on the water alike).
    Platform::Ref<Platform::GameObject> ownMark;
    Platform::Vector3 neutralScale{1, 1, 1};
    Platform::Vector3 ownedScale{1, 1, 1};
    // The owner's id; −1 for a grey toy.
    int OwnerId = kNoOwner;

    // Trigger off, registered as grey, grey body scale.
    void Awake() override;
    void OnDisable() override;

    // Takes the agent's id and its toy colour (material, trail, scale); the
    // ring shows when the agent is the player and the aid is on.
    void SetOwner(DeathMatchAgent* agent);
    // Back to grey: no owner, the grey material, white, the grey scale, no
    // ring.
    void SetNeutral();
    // The pop: squashed to (0.25, 1, 0.25), then out to full size.
    void Animate();
    // Power to the collector, the pickup burst in the toy's colour, the
    // player's sound, and the toy is switched off.
    void OnCollectedBy(Platform::GameObject* collector);

    int GetOwnerId() const { return OwnerId; }
    bool IsNeutral() const { return OwnerId < 0; }
    bool IsMarked() const;
    const Platform::Color& GetColor() const { return _color; }

private:
    void SetBodyScale(const Platform::Vector3& scale);
    void SetTrailColor(const Platform::Color& color);
    void ShowMark(bool value);

    Platform::Color _color = Platform::Color::white();
};

}  // namespace Pellmoor::Splashfin
