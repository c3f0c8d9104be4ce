/*
 * Moves a visible focus between selectables from key and controller presses. One static state
 * holds the focused selectable, the frame object and whether the focus is shown, and SetFocus
 * changes these together with the event system's selection. Process runs once a frame: it first
 * drops a focus that is stale or dismissed by a pointer, then reads the keys, and only for a key
 * that moves the focus does it gather the reachable selectables and pick the next.
 */
#include "platform/ui/UiNavigation.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace Pellmoor::Platform {

namespace {

constexpr float kFrameMargin = 28.0f;  // reference pixels around the focused rectangle
constexpr const char* kFrameName = "FocusFrame";

struct State {
    Ref<Selectable> focused;
    Ref<GameObject> frame;
    bool shown = false;
};

State& S() {
    static State s;
    return s;
}

bool Pressed(KeyCode key) { return Input::GetKeyDown(key); }
bool Pressed(GamepadButton button) { return Input::GetGamepadButtonDown(button); }

Vector2 ScreenCentre(const Selectable* s) {
    RectTransform* rect = AsRect(s->transform());
    if (!rect) return {};
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 are opposite each other, so their midpoint is the centre even when the
    // rectangle is rotated.
    Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    return RectTransformUtility::WorldToScreenPoint(rect, centre);
}

bool IsUsable(const Selectable* s) {
    return s && s->isActiveAndEnabled() && s->gameObject()->activeInHierarchy() && s->IsInteractable() &&
           AsRect(s->transform()) != nullptr;
}

// Topmost at its centre: the hit graphic is the selectable's object or inside it.
bool IsOnTop(const Selectable* s) {
    // No hit at all counts as not on top, since the walk up the parents then never starts.
    GameObject* hit = EventSystem::RaycastTop(ScreenCentre(s));
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        if (t == s->transform()) return true;
    return false;
}

bool ReadsBefore(Selectable* a, Selectable* b) {
    Vector2 pa = ScreenCentre(a), pb = ScreenCentre(b);
    // Within a few pixels the two sit on one row: left first.
    if (std::fabs(pa.y - pb.y) > 8.0f) return pa.y > pb.y;
    return pa.x < pb.x;
}

// One frame object serves every focus: it is built when the reference is empty and otherwise moved
// under the new target, so it follows that target's rectangle.
void PlaceFrame(Selectable* target) {
    State& s = S();
    if (!target) {
        if (GameObject* frame = s.frame.get()) frame->SetActive(false);
        return;
    }
    GameObject* frame = s.frame.get();
    if (!frame) {
        frame = GameObject::Create(kFrameName);
        auto* rect = frame->AddComponent<RectTransform>();
        rect->SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {kFrameMargin, kFrameMargin});
        auto* image = frame->AddComponent<Image>();
        image->sprite = "ring:10";
        image->type = ImageType::Sliced;
        image->color = Color(1.0f, 1.0f, 1.0f, 0.95f);
        // The frame is the last sibling and reaches past its target, so as a raycast target it
        // could take the hits meant for a neighbour it overlaps.
        image->raycastTarget = false;
        s.frame = frame;
    }
    frame->transform()->SetParent(target->transform(), false);
    frame->transform()->SetAsLastSibling();
    frame->SetActive(true);
}

void SetFocus(Selectable* target, bool shown) {
    State& s = S();
    s.focused = target;
    // A null target hides the focus even when shown is true; Process relies on this for the empty
    // stop of the Tab cycle.
    s.shown = shown && target;
    EventSystem::SetSelectedGameObject(target ? target->gameObject() : nullptr);
    PlaceFrame(s.shown ? target : nullptr);
}

// The nearest reachable one in a direction, favouring those straight ahead.
Selectable* Nearest(Selectable* from, Vector2 direction, const std::vector<Selectable*>& reachable) {
    const Vector2 origin = ScreenCentre(from);
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : reachable) {
        if (s == from) continue;
        Vector2 d = ScreenCentre(s) - origin;
        float along = d.x * direction.x + d.y * direction.y;
        // Skips whatever lies behind, level with or within a pixel of the origin along the
        // direction.
        if (along <= 1.0f) continue;
        float across = std::fabs(d.x * direction.y - d.y * direction.x);
        // Sideways distance counts double and the lowest score wins: one 100 pixels straight ahead
        // scores 100 and beats one 60 ahead and 30 aside, which scores 120.
        float score = along + 2.0f * across;
        if (!best || score < bestScore) {
            best = s;
            bestScore = score;
        }
    }
    return best;
}

void Submit(Selectable* s) {
    if (auto* button = dynamic_cast<Button*>(s)) {
        button->Press();
    } else if (auto* toggle = dynamic_cast<Toggle*>(s)) {
        toggle->SetIsOn(!toggle->isOn);
    }
}

}  // namespace

std::vector<Selectable*> UiNavigation::Reachable() {
    std::vector<Selectable*> out;
    for (Selectable* s : Selectable::allSelectables())
        if (IsUsable(s) && IsOnTop(s)) out.push_back(s);
    std::stable_sort(out.begin(), out.end(), ReadsBefore);
    return out;
}

Selectable* UiNavigation::focused() { return S().shown ? S().focused.get() : nullptr; }

// shown stays true until the next Process even if the reference no longer resolves, so both are
// tested.
bool UiNavigation::focusShown() { return S().shown && S().focused.get(); }

GameObject* UiNavigation::focusFrame() { return focusShown() ? S().frame.get() : nullptr; }

void UiNavigation::Focus(Selectable* selectable) { SetFocus(selectable, selectable != nullptr); }

void UiNavigation::Process() {
    State& s = S();
    Selectable* current = s.focused.get();
    // A focus whose selectable went away (its screen closed) is dropped, so
    // the keys go back to steering.
    if (s.shown && !IsUsable(current)) {
        SetFocus(nullptr, false);
        current = nullptr;
    }
    // Returning here also ignores any key pressed in the same frame as the pointer.
    if (s.shown && (Input::GetMouseButtonDown(0) || Input::touchCount() > 0)) {
        SetFocus(nullptr, false);
        return;
    }
    // While text is being typed, Tab, arrows and Return belong to the field. The checks above
    // still run, so a stale focus is dropped meanwhile.
    if (Input::textInputActive()) return;

    const bool tab = Pressed(KeyCode::Tab);
    const bool back = tab && (Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift));
    Vector2 direction{};
    // The d-pad works without a shown focus and can start one. Of several directions pressed in
    // one frame the last test that matches wins, so up with right gives right.
    if (Pressed(GamepadButton::DpadUp)) direction = {0, 1};
    if (Pressed(GamepadButton::DpadDown)) direction = {0, -1};
    if (Pressed(GamepadButton::DpadLeft)) direction = {-1, 0};
    if (Pressed(GamepadButton::DpadRight)) direction = {1, 0};
    if (s.shown) {
        if (Pressed(KeyCode::UpArrow)) direction = {0, 1};
        if (Pressed(KeyCode::DownArrow)) direction = {0, -1};
        if (Pressed(KeyCode::LeftArrow)) direction = {-1, 0};
        if (Pressed(KeyCode::RightArrow)) direction = {1, 0};
    }
    const bool submit = Pressed(KeyCode::Return) || Pressed(KeyCode::KeypadEnter) || Pressed(GamepadButton::A);

    // Leaves before Reachable, which casts a ray for each usable selectable, on frames without a
    // relevant key.
    if (!tab && direction == Vector2{} && !submit) return;
    // Submit wins over Tab and directions pressed in the same frame, and does nothing without a
    // shown focus.
    if (submit) {
        if (s.shown && current) Submit(current);
        return;
    }
    std::vector<Selectable*> reachable = Reachable();
    if (reachable.empty()) return;
    // The end iterator means no focus is shown or the focused one is now covered; both start over
    // from an end of the list.
    auto at = s.shown ? std::find(reachable.begin(), reachable.end(), current) : reachable.end();
    if (tab) {
        // The cycle has one stop without focus, after the last and before the first.
        if (at == reachable.end()) {
            SetFocus(back ? reachable.back() : reachable.front(), true);
        } else if (back) {
            SetFocus(at == reachable.begin() ? nullptr : *(at - 1), true);
        } else {
            // With A, B and C, Tab from C passes null and hides the focus, and the next Tab lands
            // on A.
            SetFocus(at + 1 == reachable.end() ? nullptr : *(at + 1), true);
        }
        return;
    }
    if (at == reachable.end()) {
        SetFocus(reachable.front(), true);
        return;
    }
    // A focused slider takes left and right for its value.
    if (auto* slider = dynamic_cast<Slider*>(current); slider && direction.y == 0.0f) {
        // Up and down fall through to Nearest, so the focus can still leave a slider.
        slider->Step(direction.x > 0 ? 1 : -1);
        return;
    }
    if (Selectable* next = Nearest(current, direction, reachable)) SetFocus(next, true);
}

void UiNavigation::Reset() {
    // Drops the references without going through SetFocus, so neither the frame object nor the
    // event system's selection is touched; UiModule::Install resets the event system itself.
    State& s = S();
    s.focused = nullptr;
    s.shown = false;
    s.frame = nullptr;
}

}  // namespace Pellmoor::Platform
