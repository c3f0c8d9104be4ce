#include "platform/ui/UiSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Presentation.h"
#include "platform/input/Display.h"
#include "platform/render/Window.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/BaseMeshEffect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiNavigation.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCamera.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiRenderer.h"

namespace Pellmoor::Platform {

namespace {

// `parentRect`: the parent's rectangle when the parent is a UI rectangle,
// else the empty one (what RectTransform::parentRect would find).
void Walk(GameObject* go, CanvasGroup::Effect effect, int layer, std::vector<UiDrawItem>& out,
          const Rect& parentRect) {
    if (!go->activeInHierarchy() || go->IsDestroyRequested()) return;
    // One look at each component's type: groups apply at once, layouts and
    // graphics are noted for after the element's own layout.
    static const TypeInfo& groupType = TypeOf<CanvasGroup>();
    static const TypeInfo& layoutType = TypeOf<LayoutGroup>();
    static const TypeInfo& graphicType = TypeOf<Graphic>();
    bool hasLayout = false, hasGraphic = false;
    const auto& types = go->componentTypes();
    for (size_t i = 0; i < types.size(); ++i) {
        const TypeInfo& type = *types[i];
        if (type.IsA(graphicType)) {
            hasGraphic = true;
        } else if (type.IsA(layoutType)) {
            hasLayout = true;
        } else if (type.IsA(groupType)) {
            auto* group = static_cast<CanvasGroup*>(go->components()[i].get());
            if (!group->enabled()) continue;
            if (group->ignoreParentGroups) effect = CanvasGroup::Effect{};
            effect.alpha *= group->alpha < 0.0f ? 0.0f : (group->alpha > 1.0f ? 1.0f : group->alpha);
            effect.interactable = effect.interactable && group->interactable;
            effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
        }
    }
    RectTransform* rt = AsRect(go->transform());
    if (rt) rt->SyncLayout(parentRect);
    // By index and re-reading the size, in case a layout adds something.
    if (hasLayout)
        for (size_t i = 0; i < go->componentTypes().size(); ++i)
            if (go->componentTypes()[i]->IsA(layoutType))
                if (auto* layout = static_cast<LayoutGroup*>(go->components()[i].get()); layout->isActiveAndEnabled())
                    layout->SetLayout();
    if (hasGraphic)
        for (size_t i = 0; i < go->componentTypes().size(); ++i)
            if (go->componentTypes()[i]->IsA(graphicType))
                if (auto* g = static_cast<Graphic*>(go->components()[i].get());
                    g->isActiveAndEnabled() && !g->IsDestroyRequested())
                    out.push_back({Ref<Graphic>(g), effect.alpha, effect.blocksRaycasts, layer});
    // By index, re-reading the size: nothing should change the children
    // here, and if something does, no iterator is left dangling.
    // Measured after the layout groups ran, in case one sized this element.
    const Rect mine = rt ? rt->RectIn(parentRect) : Rect{};
    const auto& children = go->transform()->children();
    for (size_t i = 0; i < children.size(); ++i) Walk(children[i]->gameObject(), effect, layer, out, mine);
}

}  // namespace

UiSystem& UiSystem::Get() {
    static UiSystem system;
    return system;
}

UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;

void UiSystem::Install(bool headless) {
    _draw = !headless;
    _drawList.clear();
    _canvases.clear();
    Engine::Get().AddSystem(this);
}

void UiSystem::OnFrameStart() {
    // The layout pass serves drawing and the pointer; with nothing shown
    // there is neither (code that needs the layout asks for it through
    // Canvas::ForceUpdateCanvases).
    if (!Presentation::Active()) return;
    Refresh();
    EventSystem::Process();
    UiNavigation::Process();
}

void UiSystem::OnRender() {
    // Without drawing, the list from the start of the frame serves the
    // pointers; it is built again only for a real draw.
    if (!_draw || !Window::Get()) return;
    Refresh();
    if (!_renderer) _renderer = std::make_unique<UiRenderer>();
    _renderer->Draw(*this);
}

int UiSystem::lastDrawCalls() const { return _renderer ? _renderer->lastDrawCalls() : 0; }

void UiSystem::Refresh() {
    Canvas::RootCanvases(_canvases);
    _drawList.clear();
    _layers.clear();
    UiLayer screen;
    Vector2 size = Display::size();
    screen.viewProjection = Matrix4x4::Ortho(0.0f, size.x, 0.0f, size.y, -10000.0f, 10000.0f);
    _layers.push_back(screen);
    for (Canvas* canvas : _canvases) {
        canvas->UpdateRootRect();
        int layer = 0;
        if (canvas->usesCamera()) {
            UiLayer view;
            view.camera = true;
            view.viewProjection = UiCamera::For(canvas->worldCamera.get()).viewProjection();
            _layers.push_back(view);
            layer = static_cast<int>(_layers.size()) - 1;
        }
        const RectTransform* root = AsRect(canvas->transform());
        Walk(canvas->gameObject(), CanvasGroup::Effect{}, layer, _drawList, root ? root->parentRect() : Rect{});
    }
}

void UiSystem::BuildMesh(UiMesh& mesh) {
    mesh.Clear();
    for (const UiDrawItem& item : _drawList) {
        Graphic* g = item.graphic.get();
        if (!g || !g->isActiveAndEnabled() || item.alpha <= 0.0f) continue;
        mesh.SetLayer(item.layer);
        const size_t first = mesh.vertices().size();
        g->PopulateMesh(mesh, item.alpha);
        if (BaseMeshEffect* effect = g->meshEffect(); effect && effect->isActiveAndEnabled())
            effect->ModifyMesh(mesh.editVertices(), first, mesh.vertices().size() - first);
    }
}

}  // namespace Pellmoor::Platform
