/*
 * Makes the listed images transparent and deactivates the listed objects when the component
 * starts, skipping empty references.
 */
#include "services/VideoUIDisabler.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void VideoUIDisabler::Reflect(TypeBuilder<VideoUIDisabler>& t) {
    t.PELLMOOR_FIELD(imagesToHide).PELLMOOR_FIELD(objectsToHide);
}

void VideoUIDisabler::Start() {
    for (const Ref<Image>& image : imagesToHide)
        if (image) image->color.a = 0.0f;
    for (const Ref<GameObject>& object : objectsToHide)
        if (object) object->SetActive(false);
}

}  // namespace Pellmoor::Splashfin
