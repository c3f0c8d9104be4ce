#pragma once
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Text;
}

namespace Pellmoor::Splashfin {

// Shows the localized text of one key of a list, drawn anew whenever it is
// enabled (a varied cheer or hint). An empty list leaves the label alone.
class RandomLabel : public Platform::Behaviour {
    PELLMOOR_OBJECT(RandomLabel, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<RandomLabel>& t);

    Platform::Ref<Platform::Text> label;
    std::vector<std::string> keys;

    void OnEnable() override { SetRandomLabel(); }
    void SetRandomLabel();
};

}  // namespace Pellmoor::Splashfin
