#pragma once
#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/math/Color.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Splashfin {

// A designer's palette the level colour sets are picked from; the game
// reads none of it.
class ColorsPalette : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(ColorsPalette, Platform::ScriptableObject)
public:
    struct ColorSet {
        std::string name;
        Platform::Color primaryColor = Platform::Color::white();
        Platform::Color secondaryColor = Platform::Color::white();
        Platform::Color lightColor = Platform::Color::white();
        PELLMOOR_RECORD(ColorSet)
        static void Reflect(Platform::TypeBuilder<ColorSet>& t);
    };

    static void Reflect(Platform::TypeBuilder<ColorsPalette>& t);

    std::vector<ColorSet> colors;
};

}  // namespace Pellmoor::Splashfin
