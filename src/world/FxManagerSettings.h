#pragma once
#include <string>
#include <vector>

#include "platform/core/FieldTypes.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Platform {
class GameObject;
}

namespace Pellmoor::Splashfin {

// The effect kinds and the template, pool size and life time of each.
class FxManagerSettings : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(FxManagerSettings, Platform::ScriptableObject)
public:
    // Stored in content by name; the numbers are fixed.
    PELLMOOR_NESTED_ENUM(FxType,
        MathPlus = 0,
        MathMinus = 1,
        MathMultiply = 2,
        Magnet = 3,
        Speedup = 4,
        DuckyTake = 5,
        ObstacleCollide = 6,
        BloodOnTheFloor = 7,
        BalloonPlus = 8,
        BalloonMinus = 9,
        BalloonMultiply = 10,
        GreatLabel = 11,
        PowerPlusLabel = 12,
        None = 13,
    )

    // One effect kind.
    struct Fx {
        std::string effectKey;  // a label for the designer only
        FxType fxType = FxType::MathPlus;
        Platform::Ref<Platform::GameObject> effectTemplate;
        int poolSize = 1;
        float lifeTime = 1.0f;
        bool onlyVisibleByCamera = true;
        PELLMOOR_RECORD(Fx)
        static void Reflect(Platform::TypeBuilder<Fx>& t);
    };

    static void Reflect(Platform::TypeBuilder<FxManagerSettings>& t);

    std::vector<Fx> effects;
    const std::vector<Fx>& Effects() const { return effects; }
};

}  // namespace Pellmoor::Splashfin
