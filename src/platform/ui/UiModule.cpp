/*
 * Registers the UI types and brings the UI to a fresh start, at launch or after an engine reset.
 */
#include "platform/ui/UiModule.h"

#include "platform/core/TypeInfo.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/BaseMeshEffect.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonKeyShortcut.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiNavigation.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace Pellmoor::Platform {

void UiModule::Register() {
    // The calls are made for their effect, so the results are dropped. A new UI type needs a line
    // here to be registered along with the rest.
    TypeOf<RectTransform>();
    TypeOf<Canvas>();
    TypeOf<CanvasGroup>();
    TypeOf<Graphic>();
    TypeOf<BaseMeshEffect>();
    TypeOf<Image>();
    TypeOf<Text>();
    TypeOf<Selectable>();
    TypeOf<Button>();
    TypeOf<ButtonKeyShortcut>();
    TypeOf<Toggle>();
    TypeOf<Slider>();
    TypeOf<InputField>();
    TypeOf<Joystick>();
    TypeOf<LayoutGroup>();
    TypeOf<GridLayoutGroup>();
    TypeOf<HorizontalOrVerticalLayoutGroup>();
    TypeOf<HorizontalLayoutGroup>();
    TypeOf<VerticalLayoutGroup>();
}

void UiModule::Install(bool headless) {
    // Types come first, then the state kept in statics is reset, and only then do input and the UI
    // join the frame loop, so no selection or focus from an earlier run reaches the first new
    // frame.
    Register();
    EventSystem::Reset();
    ButtonKeyShortcut::ResetAll();
    UiNavigation::Reset();
    InputSystem::Get().Install(headless);
    UiSystem::Get().Install(headless);
}

}  // namespace Pellmoor::Platform
