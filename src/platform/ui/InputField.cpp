/*
 * Turns text events and key presses into edits of one UTF-8 string, with caret and selection
 * counted in code points. Update decodes the string, lets Insert or a key case change the copy,
 * and hands it to Changed, which stores it and raises onValueChanged. Refresh then rebuilds the
 * label from the stored text, caret, selection and composition, so the label never holds state of
 * its own. A single shared reference names the field that has the keyboard, and activating a field
 * first ends editing in the one named there.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace Pellmoor::Platform {

namespace {
// One slot shared by all fields. A field that stops editing clears it only if the slot still names
// that field.
Ref<InputField>& Focused() {
    static Ref<InputField> field;
    return field;
}

bool Typeable(char32_t cp) { return !Utf8::IsUnsafeInLabel(cp); }
}  // namespace

void InputField::Reflect(TypeBuilder<InputField>& t) {
    t.PELLMOOR_FIELD(text)
        .PELLMOOR_FIELD(characterLimit)
        .PELLMOOR_FIELD(textComponent)
        .PELLMOOR_FIELD(placeholder)
        .PELLMOOR_FIELD(readOnly)
        .PELLMOOR_FIELD(caretBlinkRate)
        .PELLMOOR_FIELD(caretWidth)
        .PELLMOOR_FIELD(caretColor)
        .PELLMOOR_FIELD(compositionColor)
        .PELLMOOR_FIELD(selectionColor)
        .PELLMOOR_FIELD(onValueChanged)
        .PELLMOOR_FIELD(onEndEdit)
        .PELLMOOR_FIELD(onSubmit)
        .Method("ActivateInputField", &InputField::ActivateInputField)
        .Method("DeactivateInputField", &InputField::DeactivateInputField)
        .Method("SetText", &InputField::SetText);
}

void InputField::Start() { Refresh(); }

// Ending the edit first means a focused field that gets disabled still stops text input and raises
// onEndEdit.
void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

// Characters are filtered before the cut, so dropped ones don't use up the limit. With a limit of
// 3, "a", a line break and "bcd" become "abcd" and then "abc".
std::u32string InputField::Limited(const std::u32string& value) const {
    std::u32string out;
    for (char32_t cp : value)
        if (Typeable(cp)) out.push_back(cp);
    if (characterLimit > 0 && out.size() > static_cast<size_t>(characterLimit)) out.resize(static_cast<size_t>(characterLimit));
    return out;
}

// The caret is only pulled back when the new text is shorter: caret 5 on a text of 3 characters
// becomes 3. The old selection is dropped because its indices refer to the old text.
void InputField::SetTextWithoutNotify(const std::string& value) {
    text = Utf8::FromCodePoints(Limited(Utf8::ToCodePoints(value)));
    _caret = std::min(_caret, static_cast<int>(Utf8::Length(text)));
    _selectionAnchor = -1;
    Refresh();
}

// Compares the stored results, not the argument, so a value that filters or cuts down to the
// current text raises nothing.
void InputField::SetText(const std::string& value) {
    std::string before = text;
    SetTextWithoutNotify(value);
    if (text != before) onValueChanged.Invoke(text);
}

// Without an anchor both ends equal the caret, which gives an empty range. With anchor 5 and caret
// 2 the range is 2 to 5, whichever way it was made.
int InputField::selectionStart() const {
    return _selectionAnchor < 0 ? _caret : std::min(_caret, _selectionAnchor);
}

int InputField::selectionEnd() const {
    return _selectionAnchor < 0 ? _caret : std::max(_caret, _selectionAnchor);
}

// On an empty text anchor and caret are both 0, so the range is empty and counts as no selection.
void InputField::SelectAll() {
    _selectionAnchor = 0;
    _caret = static_cast<int>(Utf8::Length(text));
    _blinkStart = Time::unscaledTime();
    Refresh();
}

// Edits only the caller's copy, so the caller must pass it to Changed. The anchor is cleared even
// when false is returned, and the ends are clamped because the public text field may have become
// shorter since the selection was made.
bool InputField::EraseSelection(std::u32string& value) {
    int n = static_cast<int>(value.size());
    int from = std::clamp(selectionStart(), 0, n), to = std::clamp(selectionEnd(), 0, n);
    _selectionAnchor = -1;
    if (from >= to) return false;
    value.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
    _caret = from;
    return true;
}

void InputField::SetCaretPosition(int position) {
    _selectionAnchor = -1;
    _caret = std::clamp(position, 0, static_cast<int>(Utf8::Length(text)));
    _blinkStart = Time::unscaledTime();
    Refresh();
}

// Stores the text before raising the event, so a listener that reads the field sees the new value.
// Callers set _caret first for the same reason.
void InputField::Changed(const std::u32string& value) {
    std::string next = Utf8::FromCodePoints(value);
    if (next == text) return;
    text = std::move(next);
    _blinkStart = Time::unscaledTime();
    onValueChanged.Invoke(text);
}

void InputField::ActivateInputField() {
    if (_focused || !isActiveAndEnabled() || !IsInteractable()) return;
    // Must be set before the object is selected below: OnSelect calls this method again, and the
    // check above then returns at once.
    _focused = true;
    // The previous field has to let go while the slot still names it, because only then does it
    // stop text input. That must also come before StartTextInput, or it would switch off the input
    // just started for this field.
    if (InputField* other = Focused().get(); other && other != this) other->DeactivateInputField();
    Focused() = this;
    _caret = static_cast<int>(Utf8::Length(text));
    _selectionAnchor = -1;
    _blinkStart = Time::unscaledTime();
    if (!readOnly) Input::StartTextInput();
    if (EventSystem::currentSelectedGameObject() != gameObject()) EventSystem::SetSelectedGameObject(gameObject());
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared first so that an OnDeselect arriving while the selection is cleared below finds
    // nothing left to do. onEndEdit comes last, when the field has fully let go of the keyboard.
    _focused = false;
    _selectionAnchor = -1;
    if (Focused().get() == this) {
        Focused().reset();
        Input::StopTextInput();
    }
    if (EventSystem::currentSelectedGameObject() == gameObject()) EventSystem::SetSelectedGameObject(nullptr);
    Refresh();
    onEndEdit.Invoke(text);
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (data.button == PointerButton::Left) ActivateInputField();
}

// Selection by any route starts editing, not just a click; when both happen, the second activation
// does nothing.
void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

// The selection is erased before the room is measured, so its characters count as free. With limit
// 5, text "hello" and "ell" selected, typing "abcd" leaves "ho" with room for 3, giving "habco"
// and caret 4. Input without a typeable character returns earlier and keeps the selection.
void InputField::Insert(const std::string& typed) {
    std::u32string value = Utf8::ToCodePoints(text);
    std::u32string add;
    for (char32_t cp : Utf8::ToCodePoints(typed))
        if (Typeable(cp)) add.push_back(cp);
    if (add.empty()) return;
    // Typing over a selection replaces it, even when the limit then has
    // room for only part of what was typed.
    const bool replaced = EraseSelection(value);
    if (characterLimit > 0) {
        size_t room = value.size() < static_cast<size_t>(characterLimit) ? static_cast<size_t>(characterLimit) - value.size() : 0;
        if (add.size() > room) add.resize(room);
    }
    // No room can remain even after an erase if the text was longer than the limit; the removal
    // must still be stored and reported.
    if (add.empty()) {
        if (replaced) Changed(value);
        return;
    }
    size_t at = std::min(static_cast<size_t>(std::max(0, _caret)), value.size());
    value.insert(at, add);
    _caret = static_cast<int>(at + add.size());
    Changed(value);
}

void InputField::Update() {
    Selectable::Update();
    // A field that stops being interactable in mid-edit gives up the keyboard before this frame's
    // events are read.
    if (_focused && !IsInteractable()) DeactivateInputField();
    if (_focused && !readOnly) {
        for (const TextInputEvent& e : Input::textEvents()) {
            // Return, Escape or a listener may have ended editing during this loop; the remaining
            // events are then not applied.
            if (!_focused) break;
            if (e.key == KeyCode::None) {
                Insert(e.text);
                continue;
            }
            // Decoded anew for each event, since the previous one or its listeners may have
            // changed the text.
            std::u32string value = Utf8::ToCodePoints(text);
            int n = static_cast<int>(value.size());
            _caret = std::clamp(_caret, 0, n);
            if (e.key == KeyCode::A) {
                SelectAll();
                continue;
            }
            // With nothing selected EraseSelection returns false and the key goes on to remove a
            // single character in the switch.
            if ((e.key == KeyCode::Backspace || e.key == KeyCode::Delete) && EraseSelection(value)) {
                Changed(value);
                _blinkStart = Time::unscaledTime();
                continue;
            }
            _selectionAnchor = -1;  // any other key drops the selection
            switch (e.key) {
                case KeyCode::Backspace:
                    // Removes the character before the caret: "abc" with caret 2 becomes "ac" with
                    // caret 1. The caret moves before Changed so listeners see a matching
                    // position.
                    if (_caret > 0) {
                        value.erase(static_cast<size_t>(_caret - 1), 1);
                        --_caret;
                        Changed(value);
                    }
                    break;
                case KeyCode::Delete:
                    if (_caret < n) {
                        value.erase(static_cast<size_t>(_caret), 1);
                        Changed(value);
                    }
                    break;
                case KeyCode::LeftArrow: _caret = std::max(0, _caret - 1); break;
                case KeyCode::RightArrow: _caret = std::min(n, _caret + 1); break;
                case KeyCode::Home:
                case KeyCode::UpArrow: _caret = 0; break;
                case KeyCode::End:
                case KeyCode::DownArrow: _caret = n; break;
                // onSubmit runs while the field is still focused, so it precedes the onEndEdit
                // raised by deactivation.
                case KeyCode::Return:
                case KeyCode::KeypadEnter:
                    onSubmit.Invoke(text);
                    DeactivateInputField();
                    break;
                case KeyCode::Escape: DeactivateInputField(); break;
                default: break;
            }
            _blinkStart = Time::unscaledTime();
        }
    }
    // Needed even in frames without events, because the blink and the input method's composition
    // change on their own.
    Refresh();
}

void InputField::Refresh() {
    Text* label = textComponent.get();
    // A read-only field can be focused and show a caret or selection, but it takes no composition
    // and sets no input rectangle.
    const bool focusedNow = _focused && !readOnly;
    std::string composition = focusedNow ? Input::compositionString() : std::string();
    // Handled before the label check so the placeholder works without a label. It hides as soon as
    // a composition starts, though text is still empty.
    if (Graphic* ph = placeholder.get()) ph->SetEnabled(text.empty() && composition.empty());
    if (!label) return;

    std::u32string value = Utf8::ToCodePoints(text);
    size_t at = std::min(static_cast<size_t>(std::max(0, _caret)), value.size());
    std::string shown;
    size_t selFrom = std::min(static_cast<size_t>(std::max(0, selectionStart())), value.size());
    size_t selTo = std::min(static_cast<size_t>(std::max(0, selectionEnd())), value.size());
    // A composition takes precedence over the selection colour. The pieces are escaped separately,
    // so the colour tags added here are the only markup.
    if (_focused && selFrom < selTo && composition.empty()) {
        // A selection is shown in its own colour; the caret sits at its end.
        std::u32string_view v(value);
        shown = RichText::Escape(Utf8::FromCodePoints(v.substr(0, selFrom))) + "<color=#" +
                Color::ToHtmlStringRGBA(selectionColor) + ">" +
                RichText::Escape(Utf8::FromCodePoints(v.substr(selFrom, selTo - selFrom))) + "</color>" +
                RichText::Escape(Utf8::FromCodePoints(v.substr(selTo)));
    } else {
        shown = RichText::Escape(Utf8::FromCodePoints(std::u32string_view(value).substr(0, at)));
    }
    // Counts visible characters, not the tags in shown. With caret 2 and a composition cursor of
    // 1, the caret is drawn at 3.
    int caretIndex = static_cast<int>(at);
    if (!composition.empty()) {
        shown += "<color=#" + Color::ToHtmlStringRGBA(compositionColor) + ">" + RichText::Escape(composition) + "</color>";
        int compLength = static_cast<int>(Utf8::Length(composition));
        caretIndex += std::clamp(Input::compositionCursor(), 0, compLength);
    }
    // The selection branch has already added the whole text; the other one stopped at the caret to
    // let the composition in.
    if (!(_focused && selFrom < selTo && composition.empty()))
        shown += RichText::Escape(Utf8::FromCodePoints(std::u32string_view(value).substr(at)));
    label->richText = true;
    label->horizontalOverflow = HorizontalWrapMode::Overflow;
    label->text = shown;

    bool caretVisible = _focused;
    // Visible for the first half of each period: a rate of 0.85 gives about 1.18 s, of which 0.59
    // s shown. Edits and caret moves reset _blinkStart, so the caret stays visible while typing.
    if (caretVisible && caretBlinkRate > 0.0f) {
        float period = 1.0f / caretBlinkRate;
        caretVisible = std::fmod(Time::unscaledTime() - _blinkStart, period) < period * 0.5f;
    }
    label->SetCaret(caretVisible ? caretIndex : -1, caretColor, caretWidth);

    // Scroll so the caret stays inside the label.
    RectTransform* rt = label->rectTransform();
    if (!rt) return;
    const TextLayoutResult& l = label->layout();
    Rect r = rt->rect();
    float x = 0, top = 0, h = 0;
    // Text that fits is never scrolled, which also resets the offset after long text has been
    // shortened.
    if (l.width <= r.width || !l.CaretAt(caretIndex, x, top, h)) {
        _scroll = 0;
    } else {
        float lineRight = l.lines.empty() ? r.xMax() : l.lines.front().x + l.lines.front().width;
        // The scroll moves only as far as needed. With a rectangle from 0 to 100, a caret at 130
        // gives scroll 30; moving it back to 20 puts it at -10 and reduces the scroll to 20.
        float cx = x - _scroll;
        if (cx > r.xMax()) _scroll += cx - r.xMax();
        if (cx < r.xMin()) _scroll -= r.xMin() - cx;
        // Keeps the end of the line from being pulled inside the right edge, so deleting at the
        // end leaves no gap.
        _scroll = std::clamp(_scroll, 0.0f, std::max(0.0f, lineRight - r.xMax()));
    }
    label->SetScroll(_scroll, true);

    // Minimums and absolute differences keep the width and height non-negative whichever way the
    // screen axes run.
    if (focusedNow) {
        Vector3 corners[4];
        rt->GetWorldCorners(corners);
        Vector2 a = RectTransformUtility::WorldToScreenPoint(rt, corners[0]);
        Vector2 b = RectTransformUtility::WorldToScreenPoint(rt, corners[2]);
        Input::SetTextInputRect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    }
}

}  // namespace Pellmoor::Platform
