#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "MainSceneShot.h"
#include "match/DMGameController.h"
#include "match/DMToy.h"
#include "match/DeathMatchAgent.h"
#include "match/DeathMatchAgentMaterial.h"
#include "match/DeathMatchController.h"
#include "match/JoystickGameStarter.h"
#include "match/ToysController.h"
#include "platform/assets/Assets.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/assets/SceneManager.h"
#include "progress/MaterialsCollection.h"
#include "progress/UnitMaterialData.h"
#include "services/LocalizationManager.h"
#include "services/TextKeys.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

class ColourBlindShot : public MainSceneShot {
protected:
    ColourBlindShot() : MainSceneShot(23) {}

    // Whether the dark ring around a toy is drawn: of four points on the
    // ring's middle line (left, right, front, back of the toy), at least two
    // show the ring's dark navy (a duck or the toy itself may hide the
    // others); the foam is near-white and the water a lighter blue.
    bool RingDrawnAround(Transform* toy) const {
        const Vector3 centre = toy->position() + Vector3(0, 0.3f, 0);
        const float radius = 0.53f * toy->localScale().x;
        int dark = 0;
        for (const Vector3& d : {Vector3(radius, 0, 0), Vector3(-radius, 0, 0), Vector3(0, 0, radius),
                                 Vector3(0, 0, -radius)}) {
            const Vector3 screen = Camera::main()->WorldToScreenPoint(centre + d);
            if (screen.z <= 0 || screen.x < 3 || screen.y < 3 || screen.x > width - 3 || screen.y > height - 3) continue;
            if (DarkestNear(screen) < 0.6f) ++dark;
        }
        return dark >= 2;
    }
    // The darkest pixel (sum of the channels, 0 … 3) within 3 pixels of a
    // screen point: the ring is a thin line a few pixels wide.
    float DarkestNear(const Vector3& screen) const {
        const int cx = static_cast<int>(screen.x), cy = height - 1 - static_cast<int>(screen.y);
        float darkest = 3.0f;
        for (int y = cy - 3; y <= cy + 3; ++y)
            for (int x = cx - 3; x <= cx + 3; ++x) {
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
                darkest = std::min(darkest, (p[0] + p[1] + p[2]) / 255.0f);
            }
        return darkest;
    }
    bool OnScreen(Transform* toy) const {
        const Vector3 s = Camera::main()->WorldToScreenPoint(toy->position());
        // Clear of the display's top and bottom bands (counters, joystick).
        return s.z > 0 && s.x > 40 && s.x < width - 40 && s.y > 200 && s.y < height - 200;
    }
};

// A match with the colour-blind aid on: every duck wears a colour of the
// colour-blind palette, the player's toys on screen show the dark ring,
// the bots' toys do not. The frame is written to the temporary folder
// (match_colour_blind.png).
TEST_F(ColourBlindShot, ThePlayersToysWearTheRingAndTheDucksThePalette) {
    LocalizationManager::SetLanguage("EN");
    store->SetInt("current_win", 4);
    store->SetInt(TextKeys::COLOUR_BLIND, 1);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Main"));
    Frames(60);
    Scene* scene = SceneManager::GetActiveScene();
    scene->Find("UI/Joystick")->GetComponent<JoystickGameStarter>()->StartGame();
    Frames(90);
    auto* driver = scene->Find("GameController")->GetComponent<DMGameController>();
    ASSERT_TRUE(driver->IsGameStarted());
    Read();
    Save("match_colour_blind.png");

    auto* palette = Assets::Load<MaterialsCollection>("ColourBlindMaterials");
    ASSERT_NE(palette, nullptr);
    std::set<const UnitMaterialData*> inPalette;
    for (const auto& m : palette->GetMaterials()) inPalette.insert(m.get());
    for (const auto& [id, agent] : driver->dmController->GetAgents()) {
        ASSERT_TRUE(agent);
        EXPECT_TRUE(inPalette.count(agent->GetAgentMaterial()->GetMaterialData())) << "agent " << id;
    }

    auto* toys = Assets::Load<ToysController>("ToysController");
    int mineShown = 0, mineRinged = 0, theirsShown = 0, theirsRinged = 0;
    for (const ToysController::DMCollector& collector : toys->GetCollectors()) {
        const bool mine = collector.agent && collector.agent->IsPlayer();
        for (const Ref<Transform>& toy : collector.ownedOrbs) {
            if (!toy || !toy->gameObject()->activeInHierarchy() || !OnScreen(toy.get())) continue;
            EXPECT_EQ(toy->gameObject()->GetComponent<DMToy>()->IsMarked(), mine);
            const bool ringed = RingDrawnAround(toy.get());
            (mine ? mineShown : theirsShown) += 1;
            (mine ? mineRinged : theirsRinged) += ringed ? 1 : 0;
        }
    }
    ASSERT_GE(mineShown, 4) << "too few of the player's toys on screen to judge";
    ASSERT_GE(theirsShown, 4) << "too few of the bots' toys on screen to judge";
    EXPECT_GE(mineRinged * 4, mineShown * 3) << mineRinged << " of " << mineShown << " own toys show the ring";
    EXPECT_LE(theirsRinged * 10, theirsShown) << theirsRinged << " of " << theirsShown << " bot toys look ringed";
}

}  // namespace
