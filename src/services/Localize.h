#pragma once
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Text;
}

namespace Pellmoor::Splashfin {

// Fills a label (the one on its own object), or every non-empty label of its
// object and children, with the text of `key` in the current language.
class Localize : public Platform::Behaviour {
    PELLMOOR_OBJECT(Localize, Platform::Behaviour)
public:
    // The text key; empty leaves the labels as they are.
    std::string key;

    static void Reflect(Platform::TypeBuilder<Localize>& t);

    // A label shown in the middle of a frame (a panel opened by a button)
    // only starts in the next frame, after this one has been drawn; filling
    // it when it is enabled keeps the authored placeholder off the screen.
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    // Shows the text of `key` again (after a language change).
    void OnLanguageChanged();

private:
    Platform::Ref<Platform::Text> _label;
};

}  // namespace Pellmoor::Splashfin
