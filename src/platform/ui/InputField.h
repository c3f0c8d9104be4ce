#pragma once
#include <string>

#include "platform/assets/EventList.h"
#include "platform/math/Color.h"
#include "platform/ui/Selectable.h"

namespace Pellmoor::Platform {

class Graphic;
class Text;

// A one-line text field. Pressing it (or ActivateInputField) gives it the
// keyboard: SDL text input starts, typed text goes in at the caret, and
// Backspace, Delete, Left, Right, Home and End edit; Ctrl+A selects all
// (shown in selectionColor; typing replaces the selection, Backspace or
// Delete removes it, a caret move drops it); Return submits
// (onSubmit) and ends editing, Escape ends editing; pressing elsewhere ends
// editing too (onEndEdit). characterLimit (0: none) counts characters
// (code points), not bytes; control characters, line breaks and
// bidirectional overrides are dropped (Utf8::IsUnsafeInLabel).
// The text shows in textComponent escaped (typed markup is shown, never
// applied), with an input method's composition at the caret; placeholder
// shows while the field is empty. Long text scrolls to keep the caret in view.
class InputField : public Selectable, public IPointerClickHandler {
    PELLMOOR_OBJECT(InputField, Selectable)
public:
    std::string text;
    int32_t characterLimit = 0;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    bool readOnly = false;
    float caretBlinkRate = 0.85f;  // blinks per second; 0: steady
    float caretWidth = 3.0f;
    Color caretColor{0.2f, 0.2f, 0.25f, 1.0f};
    Color compositionColor{0.45f, 0.45f, 0.5f, 1.0f};
    Color selectionColor{0.16f, 0.47f, 0.96f, 1.0f};
    EventListOf<std::string> onValueChanged;
    EventListOf<std::string> onEndEdit;
    EventListOf<std::string> onSubmit;

    static void Reflect(TypeBuilder<InputField>& t);

    void Start() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

    void ActivateInputField();
    void DeactivateInputField();
    bool isFocused() const { return _focused; }
    // Replaces the text (cut to the limit) and raises onValueChanged when it changed.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    // Caret position in characters.
    int caretPosition() const { return _caret; }
    void SetCaretPosition(int position);
    // The selected characters [start, end); empty when nothing is selected.
    int selectionStart() const;
    int selectionEnd() const;
    void SelectAll();

private:
    void Insert(const std::string& typed);
    // Removes the selection from `value` (caret at its start); false when
    // nothing was selected.
    bool EraseSelection(std::u32string& value);
    void Changed(const std::u32string& value);
    void Refresh();
    std::u32string Limited(const std::u32string& value) const;

    bool _focused = false;
    int _caret = 0;
    int _selectionAnchor = -1;  // the other end of the selection; -1: none
    float _blinkStart = 0.0f;
    float _scroll = 0.0f;
};

}  // namespace Pellmoor::Platform
