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

    void Start() override;
    void OnDestroy() override;

    // Shows the text of `key` again (after a language change).
    void OnLanguageChanged();

private:
    Platform::Ref<Platform::Text> _label;
};

}  // namespace Pellmoor::Splashfin
