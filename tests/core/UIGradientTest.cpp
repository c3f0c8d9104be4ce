#include <gtest/gtest.h>

#include <vector>

#include "core/UIGradient.h"
#include "platform/core/Log.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiModule.h"
#include "platform/ui/UiSystem.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

class UIGradientTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UiModule::Register();
        GameObject* go = GameObject::Create("Gradient");
        go->SetActive(false);
        gradient = go->AddComponent<UIGradient>();
        go->SetActive(true);
        gradient->SetColors({Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1), Color(1, 1, 1, 0.5f)});
    }
    // n white, opaque vertices; the one at `first` is the element's first.
    static std::vector<UiVertex> White(size_t n) {
        UiVertex v{};
        v.r = v.g = v.b = v.a = 255;
        return std::vector<UiVertex>(n, v);
    }
    static std::vector<int> Rgba(const UiVertex& v) { return {v.r, v.g, v.b, v.a}; }
    UIGradient* gradient = nullptr;
};

TEST_F(UIGradientTest, EachRunOfVerticesTakesItsColour) {
    std::vector<UiVertex> quad = White(4);
    gradient->ModifyMesh(quad, 0, 4);
    EXPECT_EQ(Rgba(quad[0]), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(Rgba(quad[1]), (std::vector<int>{0, 255, 0, 255}));
    EXPECT_EQ(Rgba(quad[2]), (std::vector<int>{0, 0, 255, 255}));
    EXPECT_EQ(Rgba(quad[3]), (std::vector<int>{128, 128, 128, 128}));  // premultiplied

    // Two quads: two vertices a colour; only the element's own vertices change.
    std::vector<UiVertex> mesh = White(10);
    gradient->ModifyMesh(mesh, 2, 8);
    EXPECT_EQ(Rgba(mesh[0]), (std::vector<int>{255, 255, 255, 255}));
    EXPECT_EQ(Rgba(mesh[2]), Rgba(mesh[3]));
    EXPECT_EQ(Rgba(mesh[3]), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(Rgba(mesh[9]), (std::vector<int>{128, 128, 128, 128}));
}

TEST_F(UIGradientTest, OddCountsKeepTheLastColourAndSmallMeshesAreLeftAlone) {
    // 6 vertices, 4 colours: one vertex per colour, the last two keep the
    // last colour instead of reading past the list.
    std::vector<UiVertex> six = White(6);
    gradient->ModifyMesh(six, 0, 6);
    EXPECT_EQ(Rgba(six[4]), (std::vector<int>{128, 128, 128, 128}));
    EXPECT_EQ(Rgba(six[5]), (std::vector<int>{128, 128, 128, 128}));
    // Fewer vertices than colours: there is no run per colour.
    std::vector<UiVertex> three = White(3);
    gradient->ModifyMesh(three, 0, 3);
    for (const UiVertex& v : three) EXPECT_EQ(Rgba(v), (std::vector<int>{255, 255, 255, 255}));
    // A group fade already in the vertex is kept.
    std::vector<UiVertex> faded = White(4);
    for (UiVertex& v : faded) v.r = v.g = v.b = v.a = 102;  // 40 % opaque
    gradient->ModifyMesh(faded, 0, 4);
    EXPECT_EQ(Rgba(faded[0]), (std::vector<int>{102, 0, 0, 102}));
}

TEST_F(UIGradientTest, SetColorsFillsFromTheStartAndDropsTheSurplus) {
    gradient->SetColors({Color(0, 0, 0)});
    EXPECT_EQ(gradient->vertColors[0], Color(0, 0, 0));
    EXPECT_EQ(gradient->vertColors[1], Color(0, 1, 0));
    LogCapture log;
    gradient->SetColors(std::vector<Color>(6, Color(1, 1, 1)));
    EXPECT_EQ(gradient->vertColors.size(), 4u);
    EXPECT_TRUE(log.ContainsError("UIGradient"));
}

}  // namespace
