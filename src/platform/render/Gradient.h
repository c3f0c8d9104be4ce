#pragma once
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/math/Color.h"

namespace Pellmoor::Platform {

template <class T> class TypeBuilder;

// A colour ramp over 0..1: colour keys and alpha keys, each blended linearly
// between neighbours and held beyond the first and last key. Without keys the
// ramp reads white (opaque). Content:
//   { "colorKeys": [ { "time": 0, "color": "#FFFFFF" }, ... ],
//     "alphaKeys": [ { "time": 0, "alpha": 1 }, { "time": 1, "alpha": 0 } ] }
struct GradientColorKey {
    float time = 0.0f;
    Color color = Color::white();
    PELLMOOR_RECORD(GradientColorKey)
    static void Reflect(TypeBuilder<GradientColorKey>& t);
};
struct GradientAlphaKey {
    float time = 0.0f;
    float alpha = 1.0f;
    PELLMOOR_RECORD(GradientAlphaKey)
    static void Reflect(TypeBuilder<GradientAlphaKey>& t);
};

struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;

    // Keys need not be sorted.
    Color Evaluate(float time) const;
    PELLMOOR_RECORD(Gradient)
    static void Reflect(TypeBuilder<Gradient>& t);
};

}  // namespace Pellmoor::Platform
