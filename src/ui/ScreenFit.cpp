/*
 * Scales and moves a group of panels to fit the screen's height. Awake records the authored
 * positions, and LateUpdate works from those records whenever the height changes, so repeated
 * resizes do not add up.
 */
#include "ui/ScreenFit.h"

#include <algorithm>

#include "platform/core/FieldTypes.h"
#include "platform/math/Rect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void ScreenFit::Reflect(TypeBuilder<ScreenFit>& t) {
    t.PELLMOOR_FIELD(targets)
        .PELLMOOR_FIELD(contentHeight)
        .PELLMOOR_FIELD(contentCentreY)
        .PELLMOOR_FIELD(topBand)
        .PELLMOOR_FIELD(bottomBand)
        .PELLMOOR_FIELD(minScale);
}

void ScreenFit::Awake() {
    _authored.clear();
    // An empty target still gets an entry, which keeps both lists aligned by index.
    for (const Ref<RectTransform>& target : targets)
        _authored.push_back(target ? target->anchoredPosition() : Vector2{0.0f, 0.0f});
}

float ScreenFit::ScaleFor(float screenHeight) const {
    if (contentHeight <= 0.0f) return 1.0f;
    const float room = screenHeight - topBand - bottomBand;
    // With the default fields, a height of 820 leaves room for 800 and gives 0.8; 400 gives 0.38,
    // raised to 0.5. The inner min keeps clamp's lower bound from exceeding its upper one.
    return std::clamp(room / contentHeight, std::min(minScale, 1.0f), 1.0f);
}

void ScreenFit::LateUpdate() {
    auto* own = dynamic_cast<RectTransform*>(transform());
    if (!own) return;
    const float height = own->rect().height;
    // The initial -1 lets the first real height through.
    if (height == _lastHeight) return;
    _lastHeight = height;
    const float scale = ScaleFor(height);
    // The middle of the free band, from the screen's middle.
    const float centre = scale < 1.0f ? (bottomBand - topBand) * 0.5f : contentCentreY;
    for (size_t i = 0; i < targets.size() && i < _authored.size(); ++i) {
        RectTransform* target = targets[i].get();
        if (!target) continue;
        target->SetLocalScale(Vector3(scale, scale, 1.0f));
        const Vector2 authored = _authored[i];
        target->SetAnchoredPosition({authored.x * scale, centre + (authored.y - contentCentreY) * scale});
    }
}

}  // namespace Pellmoor::Splashfin
