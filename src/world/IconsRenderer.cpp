/*
 * Captures one icon per skin as a small state machine stepped by Update. Awake makes the output
 * folder and Start puts on the first skin. After a delay, Update alternates a black and a white
 * background and reads back each picture one frame later. FinishCapture joins the two through
 * RecoverAlpha, writes the file and moves on to the next skin, until PrepareNextSkin runs past the
 * list and sets _done. Downscale stands apart from this path and works only on the buffer passed
 * to it.
 */
#include "world/IconsRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "match/DeathMatchAgentMaterial.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "progress/SkinsCollection.h"
#include "progress/UnitMaterialData.h"
#include "progress/UnitSkinBehaviour.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void IconsRenderer::Reflect(TypeBuilder<IconsRenderer>& t) {
    t.PELLMOOR_FIELD(outputFolder)
        .PELLMOOR_FIELD(cam)
        .PELLMOOR_FIELD(unitSkin)
        .PELLMOOR_FIELD(skinsCollection);
}

std::string IconsRenderer::FreeFolderName(const std::string& folder) {
    std::error_code ec;
    std::string name = folder;
    // A failed check counts as "does not exist" and ends the loop, leaving the error to show when
    // Awake tries to create the folder.
    for (int i = 1; std::filesystem::exists(name, ec); ++i) name = folder + std::to_string(i);
    return name;
}

std::string IconsRenderer::IconFileName(const std::string& folder, int skinId) {
    char digits[32];
    // Eight digits is a minimum width: 42 becomes 00000042, and a longer id keeps all its digits.
    std::snprintf(digits, sizeof digits, "%08d", skinId);
    return folder + "/" + digits + ".png";
}

std::vector<uint8_t> IconsRenderer::RecoverAlpha(const std::vector<uint8_t>& onBlack, const std::vector<uint8_t>& onWhite) {
    std::vector<uint8_t> out(onBlack.size(), 0);
    if (onBlack.size() != onWhite.size()) return out;
    // Below half a step of 8 bits the division would only amplify noise.
    constexpr float kMinAlpha = 0.5f / 255.0f;
    for (size_t i = 0; i + 3 < onBlack.size(); i += 4) {
        // On black a pixel reads colour × alpha; on white it reads the same plus 1 − alpha, so the
        // difference gives alpha. Red 50 on black and 105 on white give 1 − 55/255, stored as 200,
        // and the red becomes 50/200 of full, stored as 64.
        const float alpha = std::clamp((onBlack[i] - onWhite[i]) / 255.0f + 1.0f, 0.0f, 1.0f);
        if (alpha < kMinAlpha) continue;  // transparent black
        for (size_t c = 0; c < 3; ++c) {
            const float colour = std::clamp(onBlack[i + c] / 255.0f / alpha, 0.0f, 1.0f);
            out[i + c] = static_cast<uint8_t>(std::lround(colour * 255.0f));
        }
        out[i + 3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
    }
    return out;
}

std::vector<uint8_t> IconsRenderer::Downscale(const std::vector<uint8_t>& rgba, int width, int height, int size) {
    if (width <= 0 || width != height || size <= 0 || size > width ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return {};
    std::vector<uint8_t> out(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
    // The scale may be fractional. From 6 to 4 pixels it is 1.5, so output pixel 1 spans 1.5 to 3
    // and takes half of source pixel 1 and all of pixel 2.
    const double scale = static_cast<double>(width) / size;  // source pixels per output pixel
    for (int oy = 0; oy < size; ++oy) {
        const double y0 = oy * scale, y1 = y0 + scale;
        for (int ox = 0; ox < size; ++ox) {
            const double x0 = ox * scale, x1 = x0 + scale;
            double sum[4] = {0, 0, 0, 0};
            double area = 0;
            for (int sy = static_cast<int>(y0); sy < height && sy < y1; ++sy) {
                const double wy = std::min<double>(sy + 1, y1) - std::max<double>(sy, y0);
                for (int sx = static_cast<int>(x0); sx < width && sx < x1; ++sx) {
                    const double w = wy * (std::min<double>(sx + 1, x1) - std::max<double>(sx, x0));
                    if (w <= 0) continue;
                    const uint8_t* p = &rgba[(static_cast<size_t>(sy) * width + sx) * 4];
                    const double a = p[3] / 255.0;
                    for (int c = 0; c < 3; ++c) sum[c] += w * a * p[c];
                    sum[3] += w * a;
                    area += w;
                }
            }
            uint8_t* o = &out[(static_cast<size_t>(oy) * size + ox) * 4];
            if (area <= 0 || sum[3] <= 0) continue;
            // Colour is divided by the summed alpha weight, but alpha by the whole area. Half
            // opaque red 200 and half transparent gives red 200 with alpha 128, not a darker red.
            // The check above keeps fully transparent areas from dividing by zero.
            for (int c = 0; c < 3; ++c) o[c] = static_cast<uint8_t>(std::lround(std::clamp(sum[c] / sum[3], 0.0, 255.0)));
            o[3] = static_cast<uint8_t>(std::lround(std::clamp(sum[3] / area * 255.0, 0.0, 255.0)));
        }
    }
    return out;
}

void IconsRenderer::Awake() {
    if (outputFolder.empty()) outputFolder = "Screenshots";
    _realOutputFolder = FreeFolderName(outputFolder);
    std::error_code ec;
    // create_directory (not create_directories) fails if the name was taken
    // meanwhile, so an existing folder is never written into.
    _folderReady = std::filesystem::create_directory(_realOutputFolder, ec);
    if (!_folderReady)
        Log::Error("IconsRenderer: cannot create the output folder " + _realOutputFolder + " (" + ec.message() + ")");
    _frameParity = 0;
}

void IconsRenderer::Start() {
    PrepareNextSkin();
    _startDelay = 1.0f;
}

void IconsRenderer::PrepareNextSkin() {
    ++_currentSkin;
    const int count = skinsCollection ? static_cast<int>(skinsCollection->GetAllSkins().size()) : 0;
    if (_currentSkin >= count) {
        _done = true;
        return;
    }
    const UnitSkinData& skin = skinsCollection->GetAllSkins()[static_cast<size_t>(_currentSkin)];
    _currentSkinId = skin.GetId();
    if (!unitSkin) return;
    unitSkin->ApplySkin(skin);
    if (auto* agentMaterial = unitSkin->gameObject()->GetComponent<DeathMatchAgentMaterial>()) {
        // Kept before the first SetMaterialData replaces it, so that a skin without material data
        // gets the original back instead of the previous skin's.
        if (_currentSkin == 0) _defaultMaterial = Ref<UnitMaterialData>(agentMaterial->GetMaterialData());
        UnitMaterialData* material = skin.GetMaterialData();
        agentMaterial->SetMaterialData(material ? material : _defaultMaterial.get());
    }
}

void IconsRenderer::FinishCapture() {
    std::vector<uint8_t> white;
    int w = 0, h = 0;
    // The white frame must have the black frame's dimensions, because RecoverAlpha compares the
    // two buffers byte by byte.
    if (Renderer::ReadPixels(white, w, h) && w == _width && h == _height && _folderReady) {
        const std::string file = IconFileName(_realOutputFolder, _currentSkinId);
        if (PngCodec::Write(file, RecoverAlpha(_black, white), w, h)) _written.push_back(file);
    } else {
        Log::Error("IconsRenderer: no frame to read for skin " + std::to_string(_currentSkinId));
    }
    _black.clear();
    // Runs after a failure too, so a bad capture costs one icon and doesn't stall the run.
    PrepareNextSkin();
}

void IconsRenderer::Update() {
    if (!_started) {
        // Unscaled time keeps the delay independent of the time scale, which this class itself
        // changes later.
        _startDelay -= Time::unscaledDeltaTime();
        if (_startDelay > 0) return;
        _started = true;
    }
    // The frame read here is the one drawn last: the black one after stage
    // 1, the white one after stage 2.
    if (_captureStage == 1) {
        if (!Renderer::ReadPixels(_black, _width, _height)) _black.clear();
        _captureStage = 2;
    } else if (_captureStage == 2) {
        FinishCapture();
        _captureStage = 0;
    }
    // Tested after the capture step, so the last skin's white frame has been read before the
    // component switches itself off. An empty catalogue also ends here, once the delay is over.
    if (_done) {
        SetEnabled(false);
        Time::SetTimeScale(1);
        Log::Info("========DONE========");
        return;
    }
    if (_frameParity == 0) {
        if (cam) cam->backgroundColor = Color(0, 0, 0, 1);
        // Stopping scaled time keeps animation driven by it from moving between the black and
        // white frames; a shifted edge would be taken for transparency.
        Time::SetTimeScale(0);
        if (_captureStage == 0) _captureStage = 1;
    } else {
        if (cam) cam->backgroundColor = Color(1, 1, 1, 1);
        Time::SetTimeScale(1);
    }
    _frameParity = (_frameParity + 1) % 2;
}

}  // namespace Pellmoor::Splashfin
