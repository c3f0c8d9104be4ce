#pragma once
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class GameObject;
class Text;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

// The price on a buy button, shared by the upgrade and skin shops. The
// price objects (coin icon, price plate) are shown only for a price above
// 0, so a free or maxed item shows no "0".
class PricedButton : public Platform::Behaviour {
    PELLMOOR_OBJECT(PricedButton, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<PricedButton>& t);

    std::vector<Platform::Ref<Platform::GameObject>> priceObjects;
    std::vector<Platform::Ref<Platform::Text>> priceLabels;

    // Every price object is active exactly when price > 0; every label
    // reads the prefix followed by the price.
    void InitWithPrice(int price, const std::string& prefix);
};

}  // namespace Pellmoor::Splashfin
