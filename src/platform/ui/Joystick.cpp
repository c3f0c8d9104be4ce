/*
 * Turns a press and drag, or keys and a controller while nothing is pressed, into a vector no
 * longer than 1. OnPointerDown claims the stick by storing a pointer id; OnDrag and OnPointerUp
 * ignore other ids, and Update leaves the input alone until ResetStick gives the claim back. Both
 * sources pass through Limit into _input, while snapping is applied only when the axes are read.
 */
#include "platform/ui/Joystick.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UiNavigation.h"

namespace Pellmoor::Platform {

void Joystick::Reflect(TypeBuilder<Joystick>& t) {
    t.PELLMOOR_FIELD(handleRange)
        .PELLMOOR_FIELD(deadZone)
        .PELLMOOR_FIELD(axisOptions)
        .PELLMOOR_FIELD(snapX)
        .PELLMOOR_FIELD(snapY)
        .PELLMOOR_FIELD(floating)
        .PELLMOOR_FIELD(alwaysVisible)
        .PELLMOOR_FIELD(keyboardInput)
        .PELLMOOR_FIELD(background)
        .PELLMOOR_FIELD(handle)
        .Method("ResetStick", &Joystick::ResetStick);
}

namespace {
// World-space centre of a rect transform's rectangle.
Vector3 WorldCentre(RectTransform* rt) {
    // The rectangle's centre is used instead of the position because the pivot need not lie in the
    // middle.
    rt->SyncChain();
    return rt->TransformPoint(Vector3(rt->rect().center()));
}

// Shifts the position by the distance between centres, so the pivot offset is kept: centre 10,
// target 25 and position 4 give position 19.
void MoveCentreTo(RectTransform* rt, const Vector3& world) {
    Vector3 delta = world - WorldCentre(rt);
    rt->SetPosition(rt->position() + delta);
}
}  // namespace

// The resting place must be recorded before a press can move a floating background; ResetStick
// restores it only once it is known.
void Joystick::Start() {
    if (RectTransform* bg = background.get()) {
        _restPosition = bg->anchoredPosition();
        _restKnown = true;
    }
    ResetStick();
}

// Forgets the pointer as well as the input, so the stick doesn't come back enabled still claimed
// by an old press.
void Joystick::OnDisable() {
    _pointerId = kNoPointer;
    _input = {};
}

// The unused axis is zeroed before the finite check, so a bad value there doesn't cancel the good
// one. (3, 4) becomes (0.6, 0.8), or (1, 0) when only Horizontal is allowed.
Vector2 Joystick::Limit(Vector2 v) const {
    if (axisOptions == AxisOptions::Horizontal) v.y = 0;
    if (axisOptions == AxisOptions::Vertical) v.x = 0;
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return {};
    return Vector2::ClampMagnitude(v, 1.0f);
}

void Joystick::SetFromPointer(Vector2 screenPoint) {
    auto* area = AsRect(transform());
    Vector2 local;
    if (!area || !RectTransformUtility::ScreenPointToLocalPointInRectangle(area, screenPoint, local)) return;
    // A zero, tiny, negative or non-finite range falls back to 1, which keeps the division below
    // finite.
    float range = handleRange > 1e-3f && std::isfinite(handleRange) ? handleRange : 1.0f;
    Vector2 v = Limit((local - _centre) / range);
    // Capped at 0.99 so that full deflection always gets through.
    float dz = std::isfinite(deadZone) ? std::fmin(std::fmax(deadZone, 0.0f), 0.99f) : 0.0f;
    _input = v.magnitude() < dz ? Vector2{} : v;
    // Uses v, not _input, so the handle follows the finger inside the dead zone too. With range
    // 150 and dead zone 0.1, an offset of (6, 8) has length 0.067: the input is zero but the
    // handle moves 10 units.
    if (RectTransform* h = handle.get()) MoveCentreTo(h, area->TransformPoint(Vector3(_centre + v * range)));
}

// A background on the joystick's own object is left active, since deactivating it would switch off
// this component as well.
void Joystick::ShowBackground(bool visible) {
    if (RectTransform* bg = background.get(); bg && bg->gameObject() != gameObject())
        if (bg->gameObject()->activeSelf() != visible) bg->gameObject()->SetActive(visible);
}

void Joystick::OnPointerDown(PointerEventData& data) {
    if (_pointerId != kNoPointer) return;
    auto* area = AsRect(transform());
    Vector2 local;
    if (!area || !RectTransformUtility::ScreenPointToLocalPointInRectangle(area, data.position, local)) return;
    // Claimed only after the point was converted, so a failed press leaves the stick free for the
    // next pointer.
    _pointerId = data.pointerId;
    RectTransform* bg = background.get();
    // A floating stick is centred on the press and starts at zero; a fixed one keeps its centre,
    // so pressing off centre steers at once.
    if (bg && floating) {
        _centre = local;
        MoveCentreTo(bg, area->TransformPoint(Vector3(local)));
    } else if (bg) {
        _centre = area->InverseTransformPoint(WorldCentre(bg)).ToVector2();
    } else {
        _centre = area->rect().center();
    }
    ShowBackground(true);
    SetFromPointer(data.position);
}

void Joystick::OnDrag(PointerEventData& data) {
    if (data.pointerId == _pointerId) SetFromPointer(data.position);
}

void Joystick::OnPointerUp(PointerEventData& data) {
    if (data.pointerId == _pointerId) ResetStick();
}

void Joystick::ResetStick() {
    _pointerId = kNoPointer;
    _input = {};
    RectTransform* bg = background.get();
    // The background goes back first, because the handle is then centred on wherever the
    // background is.
    if (bg && floating && _restKnown) bg->SetAnchoredPosition(_restPosition);
    if (RectTransform* h = handle.get(); h && bg && h != bg) MoveCentreTo(h, WorldCentre(bg));
    ShowBackground(alwaysVisible);
}

void Joystick::Update() {
    if (isDragging()) return;
    // Keys typed into a text field are text, not steering; while a menu
    // focus is shown the arrows move it, and only W, A, S and D steer.
    if (!keyboardInput || Input::textInputActive()) {
        _input = {};
    } else if (UiNavigation::focusShown()) {
        Vector2 keys{(Input::GetKey(KeyCode::D) ? 1.0f : 0.0f) - (Input::GetKey(KeyCode::A) ? 1.0f : 0.0f),
                     (Input::GetKey(KeyCode::W) ? 1.0f : 0.0f) - (Input::GetKey(KeyCode::S) ? 1.0f : 0.0f)};
        // Opposite keys cancel out, and Limit shortens a diagonal: W and D give (1, 1), which
        // becomes about (0.71, 0.71).
        _input = Limit(keys);
    } else {
        _input = Limit(Input::moveAxes());
    }
    RectTransform* bg = background.get();
    RectTransform* h = handle.get();
    // A permanently visible handle also shows key and controller input, using the same range rule
    // as SetFromPointer.
    if (alwaysVisible && bg && h && h != bg) {
        float range = handleRange > 1e-3f && std::isfinite(handleRange) ? handleRange : 1.0f;
        auto* area = AsRect(transform());
        if (area) {
            Vector2 centre = area->InverseTransformPoint(WorldCentre(bg)).ToVector2();
            MoveCentreTo(h, area->TransformPoint(Vector3(centre + _input * range)));
        }
    }
}

// With both axes on, an axis snaps to 0 when the input points within 22.5 degrees of the other
// axis. (0.3, 0.9) is about 18 degrees from up, so Horizontal gives 0 and Vertical 1; (0.5, 0.5)
// gives 1 for both. With a single axis only the sign matters.
float Joystick::SnapFloat(float value, AxisOptions snapAxis) const {
    if (value == 0.0f) return 0.0f;
    if (axisOptions == AxisOptions::Both) {
        float angle = Vector2::Angle(_input, Vector2::up());
        if (snapAxis == AxisOptions::Horizontal) {
            if (angle < 22.5f || angle > 157.5f) return 0.0f;
        } else if (angle > 67.5f && angle < 112.5f) {
            return 0.0f;
        }
    }
    return value > 0.0f ? 1.0f : -1.0f;
}

float Joystick::Horizontal() const { return snapX ? SnapFloat(_input.x, AxisOptions::Horizontal) : _input.x; }
float Joystick::Vertical() const { return snapY ? SnapFloat(_input.y, AxisOptions::Vertical) : _input.y; }
// Clamped again because two snapped axes give (1, 1), which is longer than 1.
Vector2 Joystick::Direction() const { return Vector2::ClampMagnitude({Horizontal(), Vertical()}, 1.0f); }

}  // namespace Pellmoor::Platform
