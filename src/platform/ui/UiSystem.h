#pragma once
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/math/Matrix4x4.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {

class Canvas;
class Graphic;
class UiMesh;
class UiRenderer;

// One graphic of this frame's UI, in draw order.
struct UiDrawItem {
    Ref<Graphic> graphic;
    float alpha = 1.0f;           // canvas groups above it
    bool blocksRaycasts = true;   // canvas groups above it
    int layer = 0;                // index into layers()
};

// How a group of canvases is viewed: layer 0 is the screen (overlay
// canvases, pixels); camera canvases add a layer each.
struct UiLayer {
    bool camera = false;
    Matrix4x4 viewProjection;
};

// The UI's part of the frame loop (system order 100). At frame start: the
// layout pass (root canvases sized for the screen, layout groups applied,
// rect transforms brought in step, the draw list gathered), then pointer
// routing. At render: the layout pass again (after the game's updates) and,
// with a window, drawing every canvas over the 3D scene.
class UiSystem : public EngineSystem {
public:
    static UiSystem& Get();
    ~UiSystem() override;

    int SystemOrder() const override { return 100; }
    void OnFrameStart() override;
    void OnRender() override;

    // Registers with the engine; draws only when not headless.
    void Install(bool headless);
    // The layout pass.
    void Refresh();
    // This frame's quads for the draw list (the renderer and tests use it).
    void BuildMesh(UiMesh& mesh);

    const std::vector<UiDrawItem>& drawList() const { return _drawList; }
    const std::vector<UiLayer>& layers() const { return _layers; }
    const std::vector<Canvas*>& canvases() const { return _canvases; }
    // Draw calls of the last frame drawn.
    int lastDrawCalls() const;

private:
    UiSystem();
    std::vector<UiDrawItem> _drawList;
    std::vector<UiLayer> _layers;
    std::vector<Canvas*> _canvases;
    std::unique_ptr<UiRenderer> _renderer;
    bool _draw = false;
};

}  // namespace Pellmoor::Platform
