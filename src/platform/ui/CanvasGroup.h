#pragma once
#include "platform/scene/Behaviour.h"

namespace Pellmoor::Platform {

template <class T> class TypeBuilder;
class GameObject;

// Group settings for a UI subtree: alpha multiplies down the tree (nested
// groups multiply), interactable=false makes every selectable below inert,
// blocksRaycasts=false lets pointers pass through the subtree's graphics.
// ignoreParentGroups stops the groups above from counting.
class CanvasGroup : public Behaviour {
    PELLMOOR_OBJECT(CanvasGroup, Behaviour)
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static void Reflect(TypeBuilder<CanvasGroup>& t);

    // The combined effect of the enabled groups on an object and its
    // ancestors.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const GameObject* go);
};

}  // namespace Pellmoor::Platform
