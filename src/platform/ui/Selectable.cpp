/*
 * Drives the look of an interactive UI element from pointer, selection and interactability flags.
 * Event handlers record the flags, currentState ranks them into one state, and Update fades the
 * graphic's tint and animates the scale towards that state. Update polls the state each frame
 * while presentation is active, so changes that raise no event are picked up as well. Disabling
 * puts the tint and scale back and clears the flags, so the element starts afresh when enabled
 * again.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Presentation.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace Pellmoor::Platform {

namespace {
constexpr float kPunchDuration = 0.25f;
constexpr float kPressSpeed = 18.0f;  // per second, towards the pressed scale
std::vector<Selectable*>& Enabled() {
    // Created on first use, so it does not depend on the order in which statics are initialised.
    static std::vector<Selectable*> list;
    return list;
}
}  // namespace

// Returns the live list in the order of enabling. Enabling or disabling an element while looping
// over it invalidates the iterators.
const std::vector<Selectable*>& Selectable::allSelectables() { return Enabled(); }

void ColorBlock::Reflect(TypeBuilder<ColorBlock>& t) {
    t.PELLMOOR_FIELD(normalColor)
        .PELLMOOR_FIELD(highlightedColor)
        .PELLMOOR_FIELD(pressedColor)
        .PELLMOOR_FIELD(selectedColor)
        .PELLMOOR_FIELD(disabledColor)
        .PELLMOOR_FIELD(colorMultiplier)
        .PELLMOOR_FIELD(fadeDuration);
}

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    t.PELLMOOR_FIELD(interactable)
        .PELLMOOR_FIELD(transition)
        .PELLMOOR_FIELD(targetGraphic)
        .PELLMOOR_FIELD(colors)
        .PELLMOOR_FIELD(pressedScale);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    Enabled().push_back(this);
    // Instant, since OnDisable left the graphic white and a fade would start visibly from there.
    ApplyTint(true);
}

void Selectable::OnDisable() {
    // Disable always runs before destruction, so the list never holds a freed one.
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    _pointerDown = false;
    _pointerInside = false;
    _selected = false;
    // Restores the scale only if the animation holds it; otherwise _baseScale does not describe
    // the current scale.
    if (_scaling) {
        transform()->SetLocalScale(_baseScale);
        _scaling = false;
    }
    _pressBlend = 0.0f;
    _punchTime = -1.0f;
    if (Graphic* g = targetGraphic.get(); g && transition == SelectableTransition::ColorTint) g->SetTint(Color::white());
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::EffectOn(gameObject()).interactable;
}

Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    // Needs both flags: dragging off the element ends the pressed look, and dragging back on while
    // still held brings it back.
    if (_pointerDown && _pointerInside) return State::Pressed;
    if (_pointerInside) return State::Highlighted;
    if (_selected) return State::Selected;
    return State::Normal;
}

Color Selectable::StateColor(State s) const {
    Color c = colors.normalColor;
    switch (s) {
        case State::Normal: c = colors.normalColor; break;
        case State::Highlighted: c = colors.highlightedColor; break;
        case State::Pressed: c = colors.pressedColor; break;
        case State::Selected: c = colors.selectedColor; break;
        case State::Disabled: c = colors.disabledColor; break;
    }
    // The multiplier scales red, green and blue but not alpha. A non-finite one counts as 1.
    float k = std::isfinite(colors.colorMultiplier) ? colors.colorMultiplier : 1.0f;
    return {c.r * k, c.g * k, c.b * k, c.a};
}

void Selectable::ApplyTint(bool instant) {
    Graphic* g = targetGraphic.get();
    if (!g || transition != SelectableTransition::ColorTint) return;
    Color want = StateColor(currentState());
    // Negated so that a NaN duration also means no fade.
    if (instant || !(colors.fadeDuration > 0.0f)) {
        g->SetTint(want);
        _tintFrom = _tintTo = want;
        _tintTime = 1.0f;
        return;
    }
    if (want != _tintTo) {
        // A new target starts from the tint now shown, so a change in the middle of a fade does
        // not jump. An unchanged target leaves the running fade alone.
        _tintFrom = g->tint();
        _tintTo = want;
        _tintTime = 0.0f;
    }
}

void Selectable::ApplyScale() {
    float press = std::isfinite(pressedScale) && pressedScale > 0.0f ? pressedScale : 1.0f;
    float target = (press != 1.0f && currentState() == State::Pressed) ? 1.0f : 0.0f;
    // Unscaled time keeps the animation running when the game's time scale is 0.
    float dt = Time::unscaledDeltaTime();
    _pressBlend = Mathf::MoveTowards(_pressBlend, target, kPressSpeed * dt);
    // Pressed scale 0.9 at blend 0.5 gives 1 - 0.1 * 0.5 = 0.95. At 18 per second the full blend
    // takes about 0.06 seconds.
    float factor = 1.0f + (press - 1.0f) * _pressBlend;
    if (_punchTime >= 0.0f) {
        _punchTime += dt;
        float t = _punchTime / kPunchDuration;
        if (t >= 1.0f) _punchTime = -1.0f;
        else factor *= 1.0f + _punchAmount * std::sin(Mathf::PI * t) * (1.0f - t * 0.5f);
    }
    // Exact comparison works here because with no blend and no punch the factor is exactly 1.
    if (factor == 1.0f) {
        if (_scaling) {
            transform()->SetLocalScale(_baseScale);
            _scaling = false;
        }
        return;
    }
    if (!_scaling) {
        // Taken once, when the animation starts. Reading it again later would include the factor
        // and compound it from frame to frame. A scale set by other code in the meantime is
        // overwritten.
        _baseScale = transform()->localScale();
        _scaling = true;
    }
    transform()->SetLocalScale(_baseScale * factor);
}

void Selectable::Update() {
    // Tints and punches are only seen.
    if (!Presentation::Active()) return;
    Graphic* g = targetGraphic.get();
    ApplyTint(false);
    if (g && transition == SelectableTransition::ColorTint && _tintTime < 1.0f) {
        float d = colors.fadeDuration > 0.0f ? colors.fadeDuration : 0.0001f;
        _tintTime = std::min(1.0f, _tintTime + Time::unscaledDeltaTime() / d);
        g->SetTint(Color::Lerp(_tintFrom, _tintTo, _tintTime));
    }
    ApplyScale();
}

void Selectable::StartPunch(float amount) {
    // Refuses zero, negative, NaN and infinite amounts. A valid call during a punch restarts it
    // from the beginning.
    if (!(amount > 0.0f) || !std::isfinite(amount)) return;
    _punchAmount = amount;
    _punchTime = 0.0f;
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    _pointerDown = true;
    // A press counts as being inside even if no enter event came before it.
    _pointerInside = true;
    ApplyTint(false);
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    _pointerDown = false;
    // Pointers with ids from 0 up count as gone once released; with a negative id the element
    // stays highlighted until the exit event.
    if (data.pointerId >= 0) _pointerInside = false;
    ApplyTint(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    ApplyTint(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    ApplyTint(false);
}

// Just the flag is set; the tint follows at the next Update.
void Selectable::OnSelect() { _selected = true; }
void Selectable::OnDeselect() { _selected = false; }

}  // namespace Pellmoor::Platform
