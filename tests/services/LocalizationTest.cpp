/*
 * Covers the way from a language choice to the text on a label. LocalizationLoader picks a code
 * from the command line, the saved setting or the system language; LocalizationManager reads the
 * strings file for that code and answers with a text or, failing that, the key itself; Localize
 * components put the answer into Text labels. The LocalizationTest fixture adds UseStrings, which
 * swaps in a strings file of the test's own. It has to run before the first lookup, because the
 * manager keeps the map it has built for a language.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "ServicesFixture.h"
#include "services/LocalizationLoader.h"
#include "services/Localize.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

// Each key stands for one case: a full set of texts, an empty text, a language missing altogether,
// a duplicate, and a French text with a stray brace. The Comment element checks that other
// elements among the keys do no harm.
constexpr const char* kStrings = R"(<?xml version="1.0" encoding="utf-8"?>
<Localization>
  <Section>
    <TextKey name="hello"><EN>Hello</EN><FR>Bonjour</FR><RU>Привет</RU><CH>你好</CH></TextKey>
    <TextKey name="empty_en"><EN></EN><FR>Vide</FR></TextKey>
    <TextKey name="french_only"><FR>Seulement</FR></TextKey>
    <Comment>not a key</Comment>
    <TextKey name="twice"><EN>First</EN></TextKey>
    <TextKey name="twice"><EN>Second</EN></TextKey>
    <TextKey name="coins"><EN>{0} coins</EN><FR>{0} pièces {</FR></TextKey>
  </Section>
</Localization>
)";

class LocalizationTest : public ServicesFixture {
protected:
    // The name is fixed because the manager looks for the resource "Strings" under the text root.
    void UseStrings(const std::string& xml) {
        WriteScratch("Strings.xml", xml);
        TextResources::SetRoot(scratch.string());
    }
};

TEST_F(LocalizationTest, LanguageComesFromOverrideThenSettingThenSystem) {
    UseStrings(kStrings);
    struct Case {
        SystemLanguage system;
        const char* setting;
        const char* commandLine;
        const char* expected;
    };
    // The first twelve rows leave the choice to the system language. Plain Chinese gives CH, but
    // the simplified and traditional variants fall back to EN, as do languages without texts. In
    // the last row the system says English, the setting FR and the command line JP, and JP wins.
    const Case cases[] = {
        {SystemLanguage::French, "", "", "FR"},
        {SystemLanguage::German, "", "", "DE"},
        {SystemLanguage::Japanese, "", "", "JP"},
        {SystemLanguage::Korean, "", "", "KR"},
        {SystemLanguage::Russian, "", "", "RU"},
        {SystemLanguage::Spanish, "", "", "SP"},
        {SystemLanguage::Italian, "", "", "IT"},
        {SystemLanguage::Chinese, "", "", "CH"},
        {SystemLanguage::ChineseSimplified, "", "", "EN"},
        {SystemLanguage::ChineseTraditional, "", "", "EN"},
        {SystemLanguage::Portuguese, "", "", "EN"},
        {SystemLanguage::Unknown, "", "", "EN"},
        {SystemLanguage::French, "RU", "", "RU"},
        {SystemLanguage::English, "FR", "JP", "JP"},
    };
    for (const Case& c : cases) {
        // Language and override are shared by the whole process, so without this a case would
        // start with the choice of the one before.
        LocalizationManager::Reset();
        Device::SetSystemLanguage(c.system);
        // The override has to be in place before LoadLanguage, which makes the choice.
        ASSERT_TRUE(LocalizationManager::SetLanguageOverride(c.commandLine));
        LocalizationLoader::LoadLanguage(c.setting);
        EXPECT_EQ(LocalizationManager::GetLanguage(), c.expected)
            << Device::SystemLanguageName(c.system) << " / setting '" << c.setting << "' / --lang '"
            << c.commandLine << "'";
    }
    LocalizationManager::Reset();
    Device::SetSystemLanguage(SystemLanguage::French);
    LocalizationLoader::LoadLanguage("");
    // Goes one step further than the table: the code that was picked also selects the texts.
    EXPECT_EQ(LocalizationManager::GetText("hello"), "Bonjour");
}

TEST_F(LocalizationTest, CommandLineRefusesUnknownCodes) {
    LogCapture capture;
    EXPECT_FALSE(LocalizationManager::SetLanguageOverride("XX"));
    // Codes are case-sensitive: "en" is refused although EN exists. A refused code leaves the
    // override as it was.
    EXPECT_FALSE(LocalizationManager::SetLanguageOverride("en"));
    EXPECT_TRUE(capture.ContainsError("unknown language \"XX\""));
    EXPECT_EQ(LocalizationManager::LanguageOverride(), "");
}

TEST_F(LocalizationTest, TextsFallBackToTheirKeys) {
    UseStrings(kStrings);
    EXPECT_EQ(LocalizationManager::GetText("hello"), "Hello");
    EXPECT_EQ(LocalizationManager::GetText("x"), "x") << "missing key";
    // An empty element counts as no text, so the label shows a visible key instead of nothing.
    EXPECT_EQ(LocalizationManager::GetText("empty_en"), "empty_en") << "empty text";
    EXPECT_EQ(LocalizationManager::GetText("french_only"), "french_only") << "no element for the language";
    // Both elements named "twice" have an English text, and the result is marked with the suffix
    // to make the clash visible.
    EXPECT_EQ(LocalizationManager::GetText("twice"), std::string("twice") + LocalizationManager::DUPLICATE_SUFFIX);

    LocalizationManager::SetLanguage("FR");
    EXPECT_EQ(LocalizationManager::GetText("empty_en"), "Vide");
    // No suffix in French: neither element has a French text, so this is simply a missing key.
    EXPECT_EQ(LocalizationManager::GetText("twice"), "twice");
    LocalizationManager::SetLanguage("CH");
    EXPECT_EQ(LocalizationManager::GetText("hello"), "你好");
}

TEST_F(LocalizationTest, StrayBracesInTranslationsAreShownNotThrown) {
    UseStrings(kStrings);
    EXPECT_EQ(LocalizationManager::FormatText("coins", {12}), "12 coins");
    LocalizationManager::SetLanguage("FR");
    LogCapture capture;
    // The valid {0} is still replaced, and the lone brace after it stays in the text; the problem
    // goes to the log.
    EXPECT_EQ(LocalizationManager::FormatText("coins", {12}), "12 pièces {");
    EXPECT_TRUE(capture.ContainsError("malformed placeholder"));
    // The text has no placeholders, so both arguments are ignored without harm.
    EXPECT_EQ(LocalizationManager::FormatText("hello", {1, 2}), "Bonjour");
}

TEST_F(LocalizationTest, StringsAreFoundByPositionUnderTheDocumentElement) {
    // No declaration, a comment and a processing instruction first, other
    // element names: the section is still the first child element.
    UseStrings("<!-- texts --><?app note?>\n<Texts><Group><TextKey name=\"a\"><EN>A</EN></TextKey></Group>"
               "<Group><TextKey name=\"b\"><EN>B</EN></TextKey></Group></Texts>");
    // The names Texts and Group are not the usual ones; only the position in the document decides
    // where the keys are looked for.
    EXPECT_EQ(LocalizationManager::GetText("a"), "A");
    EXPECT_EQ(LocalizationManager::GetText("b"), "b") << "only the first section is read";
}

TEST_F(LocalizationTest, EntitiesAreNeverExpanded) {
    UseStrings("<?xml version=\"1.0\"?>\n<!DOCTYPE Localization [<!ENTITY boom \"BOOM BOOM BOOM\">]>\n"
               "<Localization><Section><TextKey name=\"a\"><EN>x&boom;y</EN></TextKey></Section></Localization>");
    // How the unknown reference is shown is left open. The one rule is that its replacement text
    // must not appear.
    std::string text = LocalizationManager::GetText("a");
    EXPECT_EQ(text.find("BOOM"), std::string::npos) << text;
}

TEST_F(LocalizationTest, AMissingResourceIsLoggedOnce) {
    TextResources::SetRoot(scratch.string());
    LogCapture capture;
    EXPECT_EQ(LocalizationManager::GetText("hello"), "hello");
    EXPECT_EQ(LocalizationManager::GetText("level"), "level");
    EXPECT_TRUE(capture.ContainsError("\"Strings\" is missing"));
    // Two lookups, yet two errors in all: one from the loader and one from the manager, both
    // caused by the first lookup.
    EXPECT_EQ(capture.ErrorCount(), 2u) << "the loader's error and ours, once, not per request";
}

TEST_F(LocalizationTest, BrokenXmlIsLoggedAndShowsKeys) {
    // The TextKey element is never closed, so the document as a whole is unreadable and not even
    // the intact EN text is used.
    UseStrings("<Localization><Section><TextKey name=\"a\"><EN>A</EN></Section>");
    LogCapture capture;
    EXPECT_EQ(LocalizationManager::GetText("a"), "a");
    EXPECT_TRUE(capture.ContainsError("not readable XML"));
}

TEST_F(LocalizationTest, ALanguageWithoutEntriesIsBuiltOnce) {
    UseStrings(kStrings);
    LocalizationManager::SetLanguage("KR");
    EXPECT_EQ(LocalizationManager::GetText("hello"), "hello");
    // Had the empty map been rebuilt on every request, this would now show.
    UseStrings("<L><S><TextKey name=\"hello\"><KR>안녕</KR></TextKey></S></L>");
    // The file now has a Korean text, but the empty map built for KR above is still in use.
    EXPECT_EQ(LocalizationManager::GetText("hello"), "hello");
    EXPECT_TRUE(LocalizationManager::GetContent().empty());
}

TEST_F(LocalizationTest, TimesShowMinutesAndSecondsAndHoursFromOneHour) {
    struct Case {
        float seconds;
        const char* expected;
    };
    // 3725 s is 1 hour, 2 minutes and 5 seconds. Fractions are cut off and not rounded, so 59.9
    // does not become a minute; negative times show as zero; hours grow past two digits, 360000 /
    // 3600 being 100.
    const Case cases[] = {{3725.0f, "01:02:05"}, {65.0f, "01:05"}, {59.9f, "00:59"}, {0.0f, "00:00"},
                          {3600.0f, "01:00:00"}, {-4.0f, "00:00"},  {360000.0f, "100:00:00"}};
    for (const Case& c : cases) EXPECT_EQ(LocalizationManager::ConvertTimeToString(c.seconds), c.expected) << c.seconds;
}

TEST_F(LocalizationTest, LabelsFillThemselvesAndRefreshOnRequest) {
    UseStrings(kStrings);
    GameObject* single = GameObject::Create("Title");
    Text* title = single->AddComponent<Text>();
    single->AddComponent<Localize>()->key = "hello";

    GameObject* group = GameObject::Create("Group");
    // This object has no Text of its own, so its Localize fills the labels of its children.
    group->AddComponent<Localize>()->key = "hello";
    // Builds a label below the group and returns it, so the test can look at its text later.
    auto child = [&](const char* name, const char* text, bool active) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(group->transform(), false);
        Text* label = go->AddComponent<Text>();
        label->text = text;
        go->SetActive(active);
        return label;
    };
    Text* shown = child("Shown", "placeholder", true);
    Text* hidden = child("Hidden", "placeholder", false);
    Text* blank = child("Blank", "", true);

    Frames(1);
    EXPECT_EQ(title->text, "Hello");
    EXPECT_EQ(shown->text, "Hello");
    EXPECT_EQ(hidden->text, "Hello") << "inactive labels are filled too";
    // The authored text acts as a switch: a child label left empty is not filled, so the group can
    // hold labels meant for other content.
    EXPECT_EQ(blank->text, "") << "empty labels stay empty";

    LocalizationManager::SetLanguage("RU");
    // The labels change only with OnLanguageChanged. Code that switches the language has to call
    // both.
    EXPECT_EQ(title->text, "Hello") << "changing the language alone refreshes nothing";
    LocalizationManager::OnLanguageChanged();
    EXPECT_EQ(title->text, "Привет");
    EXPECT_EQ(shown->text, "Привет");

    Object::Destroy(single);
    // Lets the destruction take effect, so the refresh below meets a label that no longer exists.
    Frames(1);
    LocalizationManager::SetLanguage("FR");
    LocalizationManager::OnLanguageChanged();  // the destroyed label is skipped
    EXPECT_EQ(shown->text, "Bonjour");
}

// A panel opened in the middle of a frame shows its translated label in
// that frame already, not the authored placeholder until its start.
TEST_F(LocalizationTest, ALabelShownMidFrameHasItsTextBeforeItIsDrawn) {
    UseStrings(kStrings);
    Frames(1);
    GameObject* panel = GameObject::Create("Panel");
    // Kept inactive while it is built, so that Localize wakes only once its key is set.
    panel->SetActive(false);
    GameObject* button = GameObject::Create("Label");
    button->transform()->SetParent(panel->transform(), false);
    Text* label = button->AddComponent<Text>();
    label->text = "RESTART";
    button->AddComponent<Localize>()->key = "hello";
    panel->SetActive(true);
    // No frame has run since SetActive, so the text must come from the activation itself. A fill
    // that waited for the start would still show "RESTART" here.
    EXPECT_EQ(label->text, "Hello");
}

TEST_F(LocalizationTest, SaveLanguageStoresTheCode) {
    UseStrings(kStrings);
    LocalizationManager::SetLanguage("IT");
    LocalizationLoader::SaveLanguage();
    // The saved snapshot proves the code was flushed and would survive a restart; the next check
    // reads its value.
    EXPECT_EQ(store->SavedSnapshot().count("language"), 1u);
    EXPECT_EQ(store->GetString("language"), "IT");
}

}  // namespace
