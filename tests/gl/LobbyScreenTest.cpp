#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MainSceneShot.h"
#include "platform/assets/Assets.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/assets/SceneManager.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Utf8.h"
#include "platform/ui/Text.h"
#include "services/LocalizationManager.h"
#include "ui/GameMessagesManager.h"
#include "ui/PlayerNameDialog.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

// The shipped main scene drawn with the real renderer, with a profile past
// the first level (the full lobby shows).
class LobbyScreenTest : public MainSceneShot {
protected:
    LobbyScreenTest() : MainSceneShot(11) {}

    void SetUp() override {
        MainSceneShot::SetUp();
        if (HasFatalFailure()) return;
        store->SetInt("current_win", 14);
        store->SetInt("coins", 1250);
        store->SetString("player_name", "Quackers");
    }
};

// In English, Russian and Japanese the lobby's level label, play hint and
// coin count, the settings screen's title and switch names, and the name
// dialog's title are drawn
// glyph by glyph in the chosen language. The frames are written to the
// temporary folder (lobby_<lang>.png, settings_<lang>.png, name_dialog_<lang>.png) for a look.
TEST_F(LobbyScreenTest, LobbyAndSettingsReadInEachLanguage) {
    for (const char* lang : {"EN", "RU", "JP"}) {
        LocalizationManager::SetLanguage(lang);
        ASSERT_TRUE(SceneManager::LoadSceneNow("Main"));
        // Long enough for the scene fader to have faded in.
        Frames(60);
        Read();
        Save(std::string("lobby_") + lang + ".png");
        const std::string hint = LocalizationManager::GetText("drag_to_play");
        ASSERT_NE(hint, "drag_to_play") << lang;
        Text* hintLabel = Label("UI/Lobby/PlayHint/Label");
        ASSERT_NE(hintLabel, nullptr);
        EXPECT_EQ(hintLabel->text, hint) << lang;
        ExpectInk(hintLabel, std::string(lang) + " play hint");
        ExpectInk(Label("UI/Lobby/Strip/LevelLabel"), std::string(lang) + " level");
        ExpectInk(Label("UI/Lobby/MainMenu/Coins/Amount"), std::string(lang) + " coins");
        ExpectInk(Label("UI/Lobby/MainMenu/Name/Label"), std::string(lang) + " name");

        Assets::Load<GameMessagesManager>("GameMessagesManager")->ShowSettings();
        Frames(30);
        Read();
        Save(std::string("settings_") + lang + ".png");
        Text* title = Label("UI/Settings/Panel/Title");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text, LocalizationManager::GetText("settings")) << lang;
        ExpectInk(title, std::string(lang) + " settings title");
        for (const char* row : {"Sound", "Vibration", "Battery", "ColourBlind"})
            ExpectInk(Label(std::string("UI/Settings/Panel/") + row + "/Label"), std::string(lang) + " " + row);

        // Back in the lobby, the name dialog over it.
        Assets::Load<GameMessagesManager>("GameMessagesManager")->OnSingleScreenBackButtonClick();
        Frames(30);
        GameObject* dialog = SceneManager::GetActiveScene()->Find("UI/Lobby/NameDialog");
        ASSERT_NE(dialog, nullptr);
        dialog->GetComponent<PlayerNameDialog>()->Open();
        Frames(3);
        Read();
        Save(std::string("name_dialog_") + lang + ".png");
        ExpectInk(Label("UI/Lobby/NameDialog/Panel/Title"), std::string(lang) + " name dialog title");
    }
}

}  // namespace

namespace {

// A label's text box in screen space, from its laid-out lines.
Rect InkBox(Text* label) {
    const TextLayoutResult& l = label->layout();
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const TextLine& line : l.lines) {
        x0 = std::min(x0, line.x);
        x1 = std::max(x1, line.x + line.width);
        y1 = std::max(y1, line.top);
        y0 = std::min(y0, line.top - line.height);
    }
    Vector3 a = label->transform()->TransformPoint({x0, y0, 0});
    Vector3 b = label->transform()->TransformPoint({x1, y1, 0});
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

Rect WorldRect(RectTransform* rt) {
    Vector3 c[4];
    rt->GetWorldCorners(c);
    return Rect::MinMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
}

// Smallest size a label may be shrunk to, in reference canvas units (a
// 1080-wide canvas: 30 units are about 2.8 % of the screen's width, the
// smallest that still reads at arm's length on a phone). Labels authored
// smaller than that keep their authored size.
constexpr float kReadableSize = 30.0f;

}  // namespace

// Every label of the lobby and the settings screen, in all nine languages:
// the text stays inside its own box (no line cut off, none wider than the
// box), keeps a readable size, and no settings label runs under the close
// button. The settings frames are written as settings_fit_<lang>.png.
TEST_F(LobbyScreenTest, EveryLabelFitsItsBoxInAllNineLanguages) {
    for (const char* lang : {"EN", "CH", "DE", "FR", "IT", "JP", "KR", "RU", "SP"}) {
        LocalizationManager::SetLanguage(lang);
        ASSERT_TRUE(SceneManager::LoadSceneNow("Main"));
        // The fader's cover is lifted at once: only the layout is looked at,
        // and nine fades would make the test slow.
        if (GameObject* cover = SceneManager::GetActiveScene()->Find("SceneFader/Root")) cover->SetActive(false);
        Frames(2);
        auto check = [&](const char* root) {
            GameObject* screen = SceneManager::GetActiveScene()->Find(root);
            ASSERT_NE(screen, nullptr);
            for (Text* label : screen->GetComponentsInChildren<Text>()) {
                if (!label->isActiveAndEnabled() || label->text.empty()) continue;
                const std::string what = std::string(lang) + " " + label->gameObject()->name() + " of " +
                                         (label->transform()->parent() ? label->transform()->parent()->gameObject()->name() : "") +
                                         " '" + label->text + "'";
                const TextLayoutResult& l = label->layout();
                const Rect box = label->rectTransform()->rect();
                EXPECT_FALSE(l.truncated) << what;
                for (const TextLine& line : l.lines) {
                    EXPECT_GE(line.x, box.xMin() - 1.0f) << what;
                    EXPECT_LE(line.x + line.width, box.xMax() + 1.0f) << what;
                }
                // Best fit may shrink a label, but not below a readable size
                // nor below 60 % of what it was drawn for.
                const float authored = label->resizeTextForBestFit ? label->resizeTextMaxSize : label->fontSize;
                EXPECT_GE(l.fontSize + 1e-3f, std::max(std::min(kReadableSize, authored), 0.6f * authored)) << what;
                // Lines break between words (or between CJK characters),
                // never inside one.
                const std::u32string plain = Utf8::ToCodePoints(RichText::ToPlainText(label->text));
                for (size_t i = 1; i < l.lines.size(); ++i) {
                    const size_t at = static_cast<size_t>(l.lines[i].firstChar);
                    if (at == 0 || at > plain.size()) continue;
                    const char32_t before = plain[at - 1], after = at < plain.size() ? plain[at] : U' ';
                    const bool cjk = before >= 0x2E80 || after >= 0x2E80;
                    EXPECT_TRUE(before == U' ' || before == U'\n' || after == U' ' || cjk) << what << " line " << i;
                    // ... and leave no lone character on a line of its own.
                    EXPECT_GT(l.lines[i].endChar - l.lines[i].firstChar, 1) << what << " line " << i;
                }
            }
        };
        check("UI/Lobby");
        Assets::Load<GameMessagesManager>("GameMessagesManager")->ShowSettings();
        Frames(3);
        Read();
        Save(std::string("settings_fit_") + lang + ".png");
        check("UI/Settings");
        GameObject* close = SceneManager::GetActiveScene()->Find("UI/Settings/Panel/Close");
        ASSERT_NE(close, nullptr);
        // A little air around the button: text touching it reads as crowded.
        Rect closeBox = WorldRect(AsRect(close->transform()));
        const float air = 8.0f;  // screen pixels
        closeBox = Rect::MinMaxRect(closeBox.xMin() - air, closeBox.yMin() - air, closeBox.xMax() + air,
                                    closeBox.yMax() + air);
        for (Text* label : SceneManager::GetActiveScene()->Find("UI/Settings")->GetComponentsInChildren<Text>()) {
            if (!label->isActiveAndEnabled() || label->text.empty()) continue;
            EXPECT_FALSE(InkBox(label).Overlaps(closeBox)) << lang << " '" << label->text << "' under the close button";
        }
    }
}
