#include "services/VideoUIDisabler.h"

#include "platform/assets/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(VideoUIDisabler)

void VideoUIDisabler::Reflect(TypeBuilder<VideoUIDisabler>& t) {
    t.Field("imagesToHide", &VideoUIDisabler::imagesToHide).Field("objectsToHide", &VideoUIDisabler::objectsToHide);
}

void VideoUIDisabler::Start() {
    for (const Ref<Image>& image : imagesToHide)
        if (image) image->color.a = 0.0f;
    for (const Ref<GameObject>& object : objectsToHide)
        if (object) object->SetActive(false);
}

}  // namespace Pellmoor::Splashfin
