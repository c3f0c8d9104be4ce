#pragma once
#include <vector>

#include "platform/math/Color.h"

namespace Pellmoor::Platform {

template <class T> class TypeBuilder;

// A colour ramp over 0..1: colour keys and alpha keys, each blended linearly
// between neighbours and held beyond the first and last key. Without keys the
// ramp reads white (opaque). Content:
//   { "colorKeys": [ { "time": 0, "color": "#FFFFFF" }, ... ],
//     "alphaKeys": [ { "time": 0, "alpha": 1 }, { "time": 1, "alpha": 0 } ] }
struct GradientColorKey {
    static constexpr const char* StaticTypeName = "GradientColorKey";
    float time = 0.0f;
    Color color = Color::white();
    static void Reflect(TypeBuilder<GradientColorKey>& t);
};
struct GradientAlphaKey {
    static constexpr const char* StaticTypeName = "GradientAlphaKey";
    float time = 0.0f;
    float alpha = 1.0f;
    static void Reflect(TypeBuilder<GradientAlphaKey>& t);
};

struct Gradient {
    static constexpr const char* StaticTypeName = "Gradient";
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;

    // Keys need not be sorted.
    Color Evaluate(float time) const;
    static void Reflect(TypeBuilder<Gradient>& t);
};

}  // namespace Pellmoor::Platform
