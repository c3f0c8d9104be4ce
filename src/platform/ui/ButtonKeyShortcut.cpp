/*
 * Enabled shortcuts share one static list and a rising counter that records the order they were
 * enabled in. In its Update each shortcut checks its keys and presses its button only if IsTopmost
 * finds it the latest one able to take the key.
 */
#include "platform/ui/ButtonKeyShortcut.h"

#include <vector>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"

namespace Pellmoor::Platform {

namespace {
using Key = ButtonKeyShortcut::Key;

struct Shortcuts {
    std::vector<Ref<ButtonKeyShortcut>> enabled;
    int64_t nextOrder = 1;
    // Frame in which each key last pressed a button, indexed by Key. A key added to the enum needs
    // its own -1 here, or its entry starts at 0.
    int64_t takenFrame[static_cast<int>(Key::Count)] = {-1, -1};
};

Shortcuts& S() {
    static Shortcuts s;
    return s;
}

bool KeyDown(Key key) {
    // A controller's B is its "back": it goes wherever Escape goes.
    if (key == Key::Escape) return Input::GetKeyDown(KeyCode::Escape) || Input::GetGamepadButtonDown(GamepadButton::B);
    return Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter);
}
}  // namespace

void ButtonKeyShortcut::Reflect(TypeBuilder<ButtonKeyShortcut>& t) {
    t.PELLMOOR_FIELD(escapeKey).PELLMOOR_FIELD(returnKey);
}

// Shortcuts still enabled leave the list too, and take no key until OnEnable runs for them again.
void ButtonKeyShortcut::ResetAll() { S() = Shortcuts{}; }

void ButtonKeyShortcut::OnEnable() {
    _enabledOrder = S().nextOrder++;
    S().enabled.emplace_back(this);
}

void ButtonKeyShortcut::OnDisable() {
    std::erase_if(S().enabled, [this](const Ref<ButtonKeyShortcut>& r) { return !r || r.get() == this; });
}

bool ButtonKeyShortcut::CanPress() const {
    if (!isActiveAndEnabled() || IsDestroyRequested()) return false;
    Button* button = gameObject()->GetComponent<Button>();
    return button && button->isActiveAndEnabled() && button->IsInteractable();
}

bool ButtonKeyShortcut::IsTopmost(Key key) const {
    const ButtonKeyShortcut* top = nullptr;
    for (const Ref<ButtonKeyShortcut>& r : S().enabled) {
        const ButtonKeyShortcut* s = r.get();
        // A shortcut that cannot press is passed over: with orders 3 and 5 up and 5 not
        // interactable, the key goes to 3.
        if (s && s->Takes(key) && s->CanPress() && (!top || s->_enabledOrder > top->_enabledOrder)) top = s;
    }
    return top == this;
}

void ButtonKeyShortcut::Update() {
    for (Key key : {Key::Escape, Key::Return}) {
        int64_t& taken = S().takenFrame[static_cast<int>(key)];
        if (!Takes(key) || taken == Time::frameCount() || !KeyDown(key) || !IsTopmost(key)) continue;
        // Marked before Press, since onClick may change which shortcut is topmost while others
        // have yet to update this frame.
        taken = Time::frameCount();
        if (Button* button = gameObject()->GetComponent<Button>()) button->Press();
        return;  // the press may have closed this very button
    }
}

}  // namespace Pellmoor::Platform
