#pragma once
#include <cstdint>

#include "platform/core/FieldTypes.h"
#include "platform/scene/Behaviour.h"

namespace Pellmoor::Platform {

// Keys that press the button on the same object: Escape on a close or back
// button, Return on a dialog's confirm button (the keypad's Enter counts as
// Return, a controller's B as Escape); one button may take both. Several can be up at once (a dialog
// over its screen): a key goes to the most recently enabled shortcut that
// takes it and can press its button, and presses one button per frame, so
// closing the dialog does not also close the screen beneath it.
//
// The order of enabling is the order in which things were opened, which is
// what "topmost" means for dialogs and screens; drawing order would also
// serve but would make a shortcut depend on canvases it never sees.
class ButtonKeyShortcut : public Behaviour {
    PELLMOOR_OBJECT(ButtonKeyShortcut, Behaviour)
public:
    enum class Key { Escape, Return, Count };

    bool escapeKey = true;
    bool returnKey = false;

    static void Reflect(TypeBuilder<ButtonKeyShortcut>& t);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // True when this shortcut would take `key` now.
    bool IsTopmost(Key key) const;
    // Forgets the enable order and the keys taken (tests, engine reset).
    static void ResetAll();

private:
    bool Takes(Key key) const { return key == Key::Escape ? escapeKey : returnKey; }
    bool CanPress() const;
    int64_t _enabledOrder = 0;
};

}  // namespace Pellmoor::Platform
