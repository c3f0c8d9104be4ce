#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class GameObject;
class Image;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

// Hides the parts of a screen that only make sense with advert videos:
// images turn fully transparent (their colour kept, so a provider could
// bring them back) and objects are switched off, once, when it starts.
class VideoUIDisabler : public Platform::Behaviour {
    PELLMOOR_OBJECT(VideoUIDisabler, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<VideoUIDisabler>& t);

    std::vector<Platform::Ref<Platform::Image>> imagesToHide;
    std::vector<Platform::Ref<Platform::GameObject>> objectsToHide;

    void Start() override;
};

}  // namespace Pellmoor::Splashfin
