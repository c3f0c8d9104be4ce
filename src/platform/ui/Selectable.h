#pragma once
#include <vector>

#include "platform/core/FieldTypes.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/EventSystem.h"

namespace Pellmoor::Platform {

class Graphic;

// Colours of a selectable's states (tinting its target graphic).
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor = Color::white();
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;  // seconds (unscaled)
    PELLMOOR_RECORD(ColorBlock)
    static void Reflect(TypeBuilder<ColorBlock>& t);
};

PELLMOOR_ENUM(SelectableTransition, None, ColorTint)

// Base of the interactive widgets. Tracks pointer hover, press and
// selection; with the ColorTint transition the target graphic's tint fades
// to the state's colour. pressedScale (1 = off) scales the object while it
// is pressed. Interactable when `interactable` is on and no canvas group
// above says otherwise.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
    PELLMOOR_OBJECT(Selectable, Behaviour)
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    float pressedScale = 1.0f;

    static void Reflect(TypeBuilder<Selectable>& t);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool IsInteractable() const;
    State currentState() const;
    bool isPointerDown() const { return _pointerDown; }
    bool isPointerInside() const { return _pointerInside; }
    bool isSelected() const { return _selected; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

    // Every selectable between OnEnable and OnDisable, in the order they
    // were enabled (keyboard and controller navigation walk it).
    static const std::vector<Selectable*>& allSelectables();

protected:
    // A short scale bounce (the button's click punch): amount is the peak
    // growth (0.1 = 10%).
    void StartPunch(float amount);

private:
    Color StateColor(State s) const;
    void ApplyTint(bool instant);
    void ApplyScale();

    bool _pointerDown = false;
    bool _pointerInside = false;
    bool _selected = false;
    Color _tintFrom = Color::white();
    Color _tintTo = Color::white();
    float _tintTime = 1.0f;
    bool _scaling = false;
    Vector3 _baseScale{1, 1, 1};
    float _pressBlend = 0.0f;
    float _punchAmount = 0.0f;
    float _punchTime = -1.0f;
};

}  // namespace Pellmoor::Platform
