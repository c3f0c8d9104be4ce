/*
 * Builds a name dialog by hand from bare scene objects and checks what reaches the profile, the
 * key-value store and a label outside the dialog. Text goes in through the input field, whose
 * change and end-edit events are joined to the dialog in the fixture, so the tests act as the
 * player does: open, type, then close or end the edit. The profile and the store are fresh for
 * each test, and both are read back after a save.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/MemoryKeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"
#include "platform/ui/Utf8.h"
#include "progress/PlayerData.h"
#include "ui/PlayerNameDialog.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

// The count is of pieces, not characters or bytes: ten times a three-letter piece is 30
// characters. Zero or a negative count gives an empty string.
std::string Repeat(const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

// A name dialog with its input and a name label elsewhere, and a profile in
// an in-memory store.
class PlayerNameDialogTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UiModule::Install(true);
        store = std::make_shared<MemoryKeyValueStore>();
        KeyValueStore::SetCurrent(store);
        auto data = std::make_unique<PlayerData>();
        // The raw pointer has to be taken here, because the move into the asset registry below
        // leaves `data` empty.
        profile = data.get();
        Assets::Register("TestNameProfile", std::move(data));

        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* label = GameObject::Create("Name");
        label->AddComponent<RectTransform>()->SetParent(canvas->transform(), false);
        nameLabel = label->AddComponent<Text>();

        dialogObject = GameObject::Create("Dialog");
        dialogObject->AddComponent<RectTransform>()->SetParent(canvas->transform(), false);
        dialogObject->SetActive(false);
        GameObject* input = GameObject::Create("Input");
        input->AddComponent<RectTransform>()->SetParent(dialogObject->transform(), false);
        field = input->AddComponent<InputField>();
        field->textComponent = input->AddComponent<Text>();
        dialog = dialogObject->AddComponent<PlayerNameDialog>();
        dialog->playerData = profile;
        dialog->inputField = field;
        dialog->nameLabel = nameLabel;
        // These two listeners are the only link from the field to the dialog: the first lets it
        // react while text changes, the second when an edit ends. Without them typed text would
        // stay uncut.
        field->onValueChanged.AddListener([this](std::string v) { dialog->OnValueChanged(v); });
        field->onEndEdit.AddListener([this](std::string v) { dialog->OnEndEdit(v); });
        Frames(1);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // Cleared only after the engine teardown, so the store stays current while the scene goes,
        // and the next test does not find this one's store.
        KeyValueStore::SetCurrent(nullptr);
    }

    std::shared_ptr<MemoryKeyValueStore> store;
    PlayerData* profile = nullptr;
    GameObject* dialogObject = nullptr;
    InputField* field = nullptr;
    Text* nameLabel = nullptr;
    PlayerNameDialog* dialog = nullptr;
};

// Typed text longer than 25 characters keeps its first 25 characters, never
// a cut multi-byte letter: the input is cut as it changes and the saved name
// is the cut one.
TEST_F(PlayerNameDialogTest, TypedNameIsCutToTwentyFiveCharacters) {
    struct Case {
        const char* what;
        std::string typed;
        std::string kept;
    };
    // In the mixed case 25 characters are eight whole groups of three, which is 24, plus the "a"
    // of the ninth. The emoji case types 104 bytes and keeps 100, so a limit counted in bytes
    // would fail here.
    const Case cases[] = {
        {"latin", Repeat("a", 30), Repeat("a", 25)},
        {"cyrillic, two bytes each", Repeat("Ж", 30), Repeat("Ж", 25)},
        {"japanese, three bytes each", Repeat("あ", 27), Repeat("あ", 25)},
        {"emoji, four bytes each", Repeat("\xF0\x9F\xA6\x86", 26), Repeat("\xF0\x9F\xA6\x86", 25)},
        {"mixed", Repeat("aЖあ", 10), Repeat("aЖあ", 8) + "a"},
        {"exactly the limit", Repeat("Ё", 25), Repeat("Ё", 25)},
        {"short", "Quack", "Quack"},
    };
    for (const Case& c : cases) {
        // One dialog serves all the cases, so opening and closing must leave it fit for reuse, and
        // the name saved by one case must not leak into the next.
        dialog->Open();
        field->SetText(c.typed);
        EXPECT_EQ(field->text, c.kept) << c.what;
        EXPECT_EQ(Utf8::Length(field->text), Utf8::Length(c.kept)) << c.what;
        // The test raises no end-edit itself here, so by the time closing returns the name must be
        // in both the profile and the store.
        dialog->Close();
        EXPECT_FALSE(dialogObject->activeSelf()) << c.what;
        EXPECT_EQ(profile->PlayerName, c.kept) << c.what;
        EXPECT_EQ(store->GetString("player_name", ""), c.kept) << c.what;
        EXPECT_EQ(PlayerNameDialog::CutName(c.typed, 25), c.kept) << c.what;
    }
}

// The dialog opens with the stored name; an emptied input saves nothing; the
// name label elsewhere shows typed markup as typed.
TEST_F(PlayerNameDialogTest, OpensWithTheStoredNameAndShowsItEscaped) {
    // Set on the profile object and not in the store, so the text shown on opening has to come
    // from the profile.
    profile->PlayerName = "Stored";
    dialog->Open();
    EXPECT_EQ(field->text, "Stored");

    field->SetText("");
    field->onEndEdit.Invoke(field->text);
    EXPECT_EQ(profile->PlayerName, "Stored");

    // These 14 characters are under the limit, so the cut plays no part. The profile keeps the raw
    // text and only the label gets the escaped form.
    field->SetText("<b>Red</b><br>");
    field->onEndEdit.Invoke(field->text);
    EXPECT_EQ(profile->PlayerName, "<b>Red</b><br>");
    EXPECT_EQ(nameLabel->text, RichText::Escape("<b>Red</b><br>"));
    EXPECT_EQ(RichText::ToPlainText(nameLabel->text), "<b>Red</b><br>");
}

}  // namespace
