#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Camera;
}

namespace Pellmoor::Splashfin {

class SkinsCollection;
class UnitMaterialData;
class UnitSkinBehaviour;

// A development tool: dresses a display duck in every skin of the catalogue
// in turn and writes an icon of each with a transparent background. Each
// skin is drawn twice, once on black and once on white; a pixel's alpha is
// what the two backgrounds change of it, so soft edges and shading keep
// their real coverage. The files go into a new folder made when it wakes
// ("Screenshots", else "Screenshots1", "Screenshots2" …): a run never writes
// over an earlier one.
class IconsRenderer : public Platform::Behaviour {
    PELLMOOR_OBJECT(IconsRenderer, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<IconsRenderer>& t);

    std::string outputFolder = "Screenshots";
    Platform::Ref<Platform::Camera> cam;
    Platform::Ref<UnitSkinBehaviour> unitSkin;
    Platform::Ref<SkinsCollection> skinsCollection;

    void Awake() override;
    void Start() override;
    void Update() override;

    bool IsDone() const { return _done; }
    const std::string& GetRealOutputFolder() const { return _realOutputFolder; }
    const std::vector<std::string>& GetWrittenFiles() const { return _written; }

    // The first free folder name: `folder`, else `folder` followed by 1, 2, 3 …
    static std::string FreeFolderName(const std::string& folder);
    // "{folder}/{id:D8}.png".
    static std::string IconFileName(const std::string& folder, int skinId);
    // Straight-alpha RGBA from the same picture on black and on white (both
    // RGBA, same size): alpha = black − white + 1 on the red channel,
    // clamped to 0 … 1; colour = black / alpha, or transparent black where
    // alpha is too small to divide by.
    static std::vector<uint8_t> RecoverAlpha(const std::vector<uint8_t>& onBlack, const std::vector<uint8_t>& onWhite);
    // A straight-alpha RGBA picture of `width` x `height` shrunk to `size` x
    // `size` (a square source, size no larger): each output pixel is the
    // area-weighted mean of the source pixels it covers, colours weighted by
    // their alpha so the transparent black around a shape never darkens its
    // rim. Empty for a source that does not fit the sizes given.
    static std::vector<uint8_t> Downscale(const std::vector<uint8_t>& rgba, int width, int height, int size);

private:
    void PrepareNextSkin();
    void FinishCapture();

    bool _done = false;
    bool _started = false;
    int _frameParity = 0;
    std::string _realOutputFolder;
    int _currentSkin = -1;
    int _currentSkinId = 0;

    float _startDelay = 1.0f;
    int _captureStage = 0;  // 0 idle, 1 black frame drawn next, 2 white frame drawn next
    std::vector<uint8_t> _black;
    int _width = 0;
    int _height = 0;
    bool _folderReady = false;
    Platform::Ref<UnitMaterialData> _defaultMaterial;
    std::vector<std::string> _written;
};

}  // namespace Pellmoor::Splashfin
