#pragma once
#include <string>

#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Text;
}

namespace Pellmoor::Splashfin {

// The label of a floating text that the effects manager spawns over agents
// ("+3", "x2", ...).
class TextParent : public Platform::Behaviour {
    PELLMOOR_OBJECT(TextParent, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<TextParent>& t);

    Platform::Ref<Platform::Text> label;

    void SetText(const std::string& text);
    void SetColor(const Platform::Color& color);
};

}  // namespace Pellmoor::Splashfin
