/*
 * Drives a text field the way a player would: clicks, typed text, key presses and input-method
 * compositions go in through Input, a frame or more runs, and then the field's text, caret,
 * selection, label and recorded events are checked. The fixture builds one field with a label and
 * a placeholder, and its listeners append to two lists that the tests compare. The field's text is
 * the plain value, while the label may carry colour tags around it, so label checks strip the
 * markup first. Positions, lengths and limits are counted in characters, which is why most samples
 * are multi-byte.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/InputField.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"
#include "ui/UiFixture.h"

using namespace Pellmoor::Platform;

namespace {

class InputFieldFixture : public UiFixture {
protected:
    // The listeners store into members of the fixture, so each test starts with empty lists.
    // SetText raises a change event too, so a test that sets text directly will find it in
    // changes.
    void SetUp() override {
        UiFixture::SetUp();
        Canvas* canvas = MakeCanvas();
        Image* box = MakeImage("Field", canvas->transform(), {540, 960}, {600, 100});
        field = box->gameObject()->AddComponent<InputField>();
        label = MakeRect("Text", box->transform(), {300, 50}, {560, 80})->gameObject()->AddComponent<Text>();
        placeholder = MakeRect("Placeholder", box->transform(), {300, 50}, {560, 80})->gameObject()->AddComponent<Text>();
        placeholder->text = "Your name";
        field->textComponent = label;
        field->placeholder = placeholder;
        field->onValueChanged.AddListener([this](std::string v) { changes.push_back(v); });
        field->onEndEdit.AddListener([this](std::string v) { ended.push_back(v); });
        Frames(1);
    }
    // The injected text reaches the field when the frame runs, so a check made before Frames would
    // still see the old value.
    void Type(const std::string& text) {
        Input::InjectText(text);
        Frames(1);
    }
    // Down and up are both injected before a frame runs, so the field has to notice a key that is
    // already released by the time it looks.
    void Press(KeyCode key) {
        Input::InjectKey(key, true);
        Input::InjectKey(key, false);
        Frames(2);
    }
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* placeholder = nullptr;
    // Values in the order they were reported; back() is the newest.
    std::vector<std::string> changes;
    std::vector<std::string> ended;
};

}  // namespace

// The field covers x 240 to 840 and y 910 to 1010, so the click at (100, 100) lands outside it.
// Losing focus must also turn text input off, because other controls read that state to decide
// whether keys are theirs.
TEST_F(InputFieldFixture, PressingTheFieldGivesItTheKeyboardAndPressingElsewhereEndsEditing) {
    EXPECT_FALSE(Input::textInputActive());
    Click({540, 960});
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(Input::textInputActive());
    Type("Duck");
    EXPECT_EQ(field->text, "Duck");
    EXPECT_FALSE(placeholder->enabled());
    Click({100, 100});
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(Input::textInputActive());
    EXPECT_EQ(ended, std::vector<std::string>{"Duck"});
}

// The typed strings are sent one per frame, so a case can test one long input or several that
// reach the limit step by step.
struct LimitCase {
    int limit;
    std::vector<std::string> typed;
    std::string expected;
};

class InputFieldLimits : public InputFieldFixture, public ::testing::WithParamInterface<LimitCase> {};

// Comparing Utf8::Length as well guards against a cut in the middle of a character: a limit of 4
// keeps four emoji, which are 16 bytes.
TEST_P(InputFieldLimits, TheLimitCountsCharactersNotBytes) {
    field->characterLimit = GetParam().limit;
    field->ActivateInputField();
    for (const std::string& t : GetParam().typed) Type(t);
    EXPECT_EQ(field->text, GetParam().expected);
    EXPECT_EQ(Utf8::Length(field->text), Utf8::Length(GetParam().expected));
}

// A limit of 0 means no limit. Input past the limit is dropped and the start is kept, so "c" after
// "ab" at limit 2 changes nothing. Newline, tab and 0x7f are filtered out. The last literal is
// split before "d" because d is a hex digit and would otherwise become part of the \x7f escape.
INSTANTIATE_TEST_SUITE_P(
    InputFieldLimitCases, InputFieldLimits,
    ::testing::Values(LimitCase{5, {"añ日本語漢字"}, "añ日本語"}, LimitCase{3, {"日", "本", "語", "漢"}, "日本語"},
                      LimitCase{4, {"😀😀😀😀😀"}, "😀😀😀😀"}, LimitCase{2, {"ab", "c"}, "ab"},
                      LimitCase{0, {"Ωμέγα", " ", "Жук"}, "Ωμέγα Жук"},
                      LimitCase{6, {"a\nb\tc\x7f" "d"}, "abcd"}));

// After Home and the typed quote the caret is at 1. Right moves it to 2, so Delete removes the
// third character. End and Left then put it back at 1, and typing x leaves it at 2; as a byte
// offset that would be 3, since the quote takes two bytes.
TEST_F(InputFieldFixture, EditingKeysWorkOnWholeCharacters) {
    field->ActivateInputField();
    Type("日本語");
    Press(KeyCode::Backspace);
    EXPECT_EQ(field->text, "日本");
    Press(KeyCode::Home);
    Type("«");
    EXPECT_EQ(field->text, "«日本");
    Press(KeyCode::RightArrow);
    Press(KeyCode::Delete);
    EXPECT_EQ(field->text, "«日");
    Press(KeyCode::End);
    Press(KeyCode::LeftArrow);
    Type("x");
    EXPECT_EQ(field->text, "«x日");
    EXPECT_EQ(field->caretPosition(), 2);
    EXPECT_EQ(changes.back(), "«x日");
}

// Ctrl+A selects the whole name so it can be typed over or cleared in one
// go; the selection shows in its own colour and a caret move drops it.
TEST_F(InputFieldFixture, CtrlASelectsAllSoTypingReplacesAndBackspaceClears) {
    field->ActivateInputField();
    Type("Old <name>");
    Input::InjectKey(KeyCode::LeftControl, true);
    Frames(1);
    Press(KeyCode::A);
    Input::InjectKey(KeyCode::LeftControl, false);
    Frames(1);
    EXPECT_EQ(field->selectionStart(), 0);
    EXPECT_EQ(field->selectionEnd(), 10);
    EXPECT_EQ(field->text, "Old <name>");  // the letter is not typed
    EXPECT_EQ(RichText::ToPlainText(label->text), "Old <name>");
    // The highlight is a colour tag written into the label's text, so its presence shows the
    // selection and its absence, checked at the end, shows that it is gone.
    EXPECT_NE(label->text.find("<color=#"), std::string::npos);
    Type("Dü");
    EXPECT_EQ(field->text, "Dü");
    EXPECT_EQ(field->caretPosition(), 2);
    EXPECT_EQ(field->selectionStart(), field->selectionEnd());

    field->SelectAll();
    Press(KeyCode::Backspace);
    EXPECT_EQ(field->text, "");
    EXPECT_EQ(changes.back(), "");

    Type("abc");
    field->SelectAll();
    // The caret goes from 3 to 2, so the Delete below takes "c".
    Press(KeyCode::LeftArrow);  // drops the selection, moves the caret only
    EXPECT_EQ(field->selectionStart(), field->selectionEnd());
    Press(KeyCode::Delete);  // one letter after the caret, not the whole name
    EXPECT_EQ(field->text, "ab");
    EXPECT_EQ(label->text.find("<color=#"), std::string::npos);
}

// The label is itself rich text, so typed tags must be escaped on the way in. Parsing the label
// again must give back the literal characters with no bold run.
TEST_F(InputFieldFixture, TypedMarkupIsShownAsTypedAndNeverApplied) {
    field->ActivateInputField();
    Type("<b>Bob</b><color=red>");
    EXPECT_EQ(field->text, "<b>Bob</b><color=red>");
    EXPECT_EQ(RichText::ToPlainText(label->text), "<b>Bob</b><color=red>");
    for (const RichTextItem& item : RichText::Parse(label->text, RichTextStyle{})) EXPECT_FALSE(item.style.bold);
}

// Return raises both onSubmit and onEndEdit with the same text. Focus is gone afterwards, so the
// text typed next is ignored.
TEST_F(InputFieldFixture, ReturnSubmitsAndEndsEditing) {
    std::vector<std::string> submitted;
    field->onSubmit.AddListener([&](std::string v) { submitted.push_back(v); });
    field->ActivateInputField();
    Type("Quack");
    Press(KeyCode::Return);
    EXPECT_EQ(submitted, std::vector<std::string>{"Quack"});
    EXPECT_EQ(ended, std::vector<std::string>{"Quack"});
    EXPECT_FALSE(field->isFocused());
    Type("more");
    EXPECT_EQ(field->text, "Quack");
}

// The composition is drawn in the label but stays out of text until it is committed. The commit
// replaces it: the label ends as the two old letters plus the committed word, without the composed
// kana left between them.
TEST_F(InputFieldFixture, CompositionShowsAtTheCaretWithoutBeingCommitted) {
    field->ActivateInputField();
    Type("ab");
    Input::InjectComposition("かな", 2);
    Frames(1);
    EXPECT_EQ(field->text, "ab");
    EXPECT_EQ(RichText::ToPlainText(label->text), "abかな");
    EXPECT_FALSE(placeholder->enabled());
    Type("仮名");  // the input method commits
    EXPECT_EQ(field->text, "ab仮名");
    EXPECT_EQ(RichText::ToPlainText(label->text), "ab仮名");
}

// The second SetText passes the value already held after the cut, so no event follows.
// SetTextWithoutNotify does change the text, which the returning placeholder shows, yet the list
// stays at one entry.
TEST_F(InputFieldFixture, SetTextCutsToTheLimitAndNotifiesOnlyOnChange) {
    field->characterLimit = 3;
    field->SetText("Привет");
    EXPECT_EQ(field->text, "При");
    field->SetText("При");
    EXPECT_EQ(changes, std::vector<std::string>{"При"});
    field->SetTextWithoutNotify("");
    EXPECT_EQ(changes.size(), 1u);
    Frames(1);
    EXPECT_TRUE(placeholder->enabled());
}
