/*
 * Evaluates a colour ramp by running one search-and-blend template over two independent key lists:
 * the colour keys supply red, green and blue, then the alpha keys supply the opacity.
 */
#include "platform/render/Gradient.h"

#include "platform/core/FieldTypes.h"

namespace Pellmoor::Platform {

void GradientColorKey::Reflect(TypeBuilder<GradientColorKey>& t) {
    t.PELLMOOR_FIELD(time).PELLMOOR_FIELD(color);
}

void GradientAlphaKey::Reflect(TypeBuilder<GradientAlphaKey>& t) {
    t.PELLMOOR_FIELD(time).PELLMOOR_FIELD(alpha);
}

void Gradient::Reflect(TypeBuilder<Gradient>& t) {
    t.PELLMOOR_FIELD(colorKeys).PELLMOOR_FIELD(alphaKeys);
}

namespace {
// Interpolates between the keys around `time`; keys may come in any order.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float time, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    const Key* before = nullptr;
    const Key* after = nullptr;
    for (const Key& k : keys) {
        // On equal times `before` takes the last key listed and `after` the first, so two keys at
        // 0.5 make a hard step: the ramp blends up to the first and continues from the second.
        if (k.time <= time && (!before || k.time >= before->time)) before = &k;
        if (k.time >= time && (!after || k.time < after->time)) after = &k;
    }
    if (!before) return get(*after);
    if (!after) return get(*before);
    const float span = after->time - before->time;
    // Landing exactly on a key gives a zero span, which must not reach the division.
    if (span <= 0.0f) return get(*before);
    // Keys at 0.2 and 0.6 read at 0.3 give f = 0.25.
    const float f = (time - before->time) / span;
    return get(*before) + (get(*after) - get(*before)) * f;
}
}  // namespace

Color Gradient::Evaluate(float time) const {
    Color c = Sample(colorKeys, time, Color::white(), [](const GradientColorKey& k) { return k.color; });
    // Replaces whatever alpha the colour keys carried, even when there are no alpha keys.
    c.a = Sample(alphaKeys, time, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return c;
}

}  // namespace Pellmoor::Platform
