#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class GameObject;
class Image;
class Text;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

// One tile of the skins or colours shop: the icon (or colour swatch) and one
// of four state plates: owned, in use, locked by coins (with the price),
// locked by level (with the level). A tap calls back with the tile's id.
class SkinButton : public Platform::Behaviour {
    PELLMOOR_OBJECT(SkinButton, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<SkinButton>& t);

    std::vector<Platform::Ref<Platform::Image>> icons;
    Platform::Ref<Platform::GameObject> normalButton;
    Platform::Ref<Platform::GameObject> inUseButton;
    Platform::Ref<Platform::GameObject> rvUnlockButton;
    Platform::Ref<Platform::GameObject> coinsUnlockButton;
    Platform::Ref<Platform::GameObject> lockedByLevelButton;
    Platform::Ref<Platform::Text> unlockForCoinsLabel;
    Platform::Ref<Platform::Text> lockedByLevelLabel;

    // An empty icon leaves the images without a sprite.
    void Init(int skinId, const std::string& icon, std::function<void(int)> clickCallback);
    void SetIcon(const std::string& icon);
    void SetIconColor(const Platform::Color& color);
    void HideAll();
    void SetNormal();
    void SetActive();
    void SetLockedByCoins(int price);
    void SetLockedByLevel(int level);
    void OnButtonClick();
    int GetSkinId() const { return _skinId; }
    bool IsBound() const { return static_cast<bool>(_clickCallback); }

private:
    int _skinId = 0;
    std::function<void(int)> _clickCallback;
};

}  // namespace Pellmoor::Splashfin
