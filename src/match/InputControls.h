#pragma once
#include "platform/math/Vector2.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Splashfin {

// A pair of steering axes between a source (the joystick for the player, a
// brain for a bot) and a mover, so that the mover does not know who steers.
// inputX maps to world X, inputY to world Z; normally −1 … 1 each. It simply
// holds the latest values.
class InputControls : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(InputControls, Platform::ScriptableObject)
public:
    static void Reflect(Platform::TypeBuilder<InputControls>& t);

    float inputX = 0.0f;
    float inputY = 0.0f;

    void SetAxis(float x, float y) {
        inputX = x;
        inputY = y;
    }
    void GetInput(float& x, float& y) const {
        x = inputX;
        y = inputY;
    }
    Platform::Vector2 GetInput() const { return {inputX, inputY}; }
};

}  // namespace Pellmoor::Splashfin
