#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenModule.h"
#include "world/AntennaWobble.h"
#include "world/IconsRenderer.h"
#include "world/InstancedMaterialSpawner.h"
#include "world/RandomObjectActivator.h"
#include "world/RingMeshGenerator.h"
#include "world/VornholtGrowBone.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

// A body chain: a top and a bottom bone with one member each, a segment
// template, and the grow bone built disabled so each test sets its table
// before it wakes.
class GrowBoneTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        TweenModule::Install(true);
        body = GameObject::Create("Body");
        top = Bone("Top", {0, 0, 1});
        bottom = Bone("Bottom", {0, 0, -1});
        segment = GameObject::CreateDetached("Segment");
        segment->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        holder = GameObject::Create("Grow");
        holder->SetActive(false);
        grow = holder->AddComponent<VornholtGrowBone>();
        grow->topBone = Ref<Transform>(top);
        grow->bottomBone = Ref<Transform>(bottom);
        grow->bodySegmentTemplate = Ref<GameObject>(segment);
    }
    Transform* Bone(const char* name, Vector3 at) {
        GameObject* bone = GameObject::Create(name);
        bone->transform()->SetParent(body->transform(), false);
        bone->transform()->SetLocalPosition(at);
        GameObject* member = GameObject::Create(std::string(name) + "Member");
        member->transform()->SetParent(bone->transform(), false);
        return bone->transform();
    }
    void Wake(std::vector<Vector2Int> table) {
        grow->segmentsSettings = std::move(table);
        holder->SetActive(true);
    }
    GameObject* body = nullptr;
    Transform* top = nullptr;
    Transform* bottom = nullptr;
    GameObject* segment = nullptr;
    GameObject* holder = nullptr;
    VornholtGrowBone* grow = nullptr;
};

}  // namespace

TEST_F(GrowBoneTest, SegmentsFollowTheThresholdsAndNeverShrink) {
    Wake({{1, 2}, {10, 3}, {20, 5}});
    EXPECT_EQ(grow->GetMemberCount(), 2);
    const struct {
        int power, members;
    } steps[] = {{1, 2}, {10, 3}, {25, 5}, {12, 5}};
    for (const auto& s : steps) {
        grow->OnBodyGrow(s.power);
        EXPECT_EQ(grow->GetMemberCount(), s.members) << s.power;
    }
    // New segments sit under the bottom bone, right after the top member.
    EXPECT_EQ(bottom->childCount(), 4);
    EXPECT_EQ(grow->GetMembers().front().get(), top->GetChild(0));
    EXPECT_EQ(grow->GetMembers().back().get(), bottom->GetChild(0));
    // They pop in at twice the template's size and settle on it.
    EXPECT_EQ(grow->GetMembers()[1]->localScale(), Vector3(1, 1, 1));
    Frames(40);
    EXPECT_NEAR(grow->GetMembers()[1]->localScale().x, 0.5f, 1e-4f);
    // Spread evenly from the top bone to the bottom one.
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(grow->GetMembers()[static_cast<size_t>(k)]->position().z, 1.0f - 0.5f * static_cast<float>(k), 1e-4f) << k;
}

TEST_F(GrowBoneTest, APowerBelowTheFirstThresholdSelectsTheLastStep) {
    EXPECT_EQ(VornholtGrowBone::SelectStep({{5, 2}, {10, 3}, {20, 5}}, 1), 2);
    EXPECT_EQ(VornholtGrowBone::SelectStep({{0, 2}, {10, 3}}, 0), 0);
    EXPECT_EQ(VornholtGrowBone::SelectStep({}, 3), -1);
    LogCapture log;
    Wake({{5, 2}, {10, 3}});
    EXPECT_TRUE(log.ContainsError("first threshold"));
}

// With the first threshold authored as 0, the 0 a minus power-up can leave
// keeps the short body.
TEST_F(GrowBoneTest, PowerZeroAfterAMinusKeepsTheShortBody) {
    Wake({{0, 2}, {20, 3}, {40, 4}});
    grow->OnBodyGrow(0);
    EXPECT_EQ(grow->GetMemberCount(), 2);
}

TEST_F(GrowBoneTest, AnEmptyTableIsRejectedAndNeverGrows) {
    LogCapture log;
    Wake({});
    EXPECT_TRUE(log.ContainsError("segmentsSettings is empty"));
    grow->OnBodyGrow(100);
    EXPECT_EQ(bottom->childCount(), 1);
}

TEST_F(GrowBoneTest, ReEnablingKeepsTheSegmentsInTheChainAndSpacingMovesTheBottom) {
    grow->segmentSpacing = {0, 0, -0.5f};
    Wake({{0, 2}, {10, 4}});
    grow->OnBodyGrow(10);
    ASSERT_EQ(grow->GetMemberCount(), 4);
    holder->SetActive(false);  // the death effect stops it …
    holder->SetActive(true);   // … and a reuse wakes it again
    EXPECT_EQ(grow->GetMemberCount(), 4);
    Frames(40);
    EXPECT_NEAR(bottom->localPosition().z, -2.0f, 1e-3f);  // two segments beyond the first two
    EXPECT_NEAR(grow->GetMembers()[3]->position().z, -2.0f, 1e-3f);
}

TEST(RingMeshGeneratorTest, ASectorOfThreeSegmentsBetweenTheInsetRadii) {
    World::Reset();
    GameObject* go = GameObject::Create("Ring");
    auto* ring = go->AddComponent<RingMeshGenerator>();
    ASSERT_TRUE(ring->Generate(2, 3, 90));
    Mesh* mesh = ring->GetMesh(RingMeshGenerator::RingObjectType::MainRing);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertexCount(), 8);
    EXPECT_EQ(mesh->triangles().size(), 18u);
    const auto& v = mesh->vertices();
    auto angle = [](const Vector3& p) { return std::atan2(p.x, p.z) * 57.29578f; };
    EXPECT_NEAR(v[0].magnitude(), 2.9f, 1e-4f);
    EXPECT_NEAR(v[1].magnitude(), 2.1f, 1e-4f);
    EXPECT_NEAR(angle(v[0]), -45.0f, 1e-3f);
    EXPECT_NEAR(angle(v[2]), -15.0f, 1e-3f);  // a 30-degree step, not a whole-degree one
    EXPECT_NEAR(angle(v[6]), 45.0f, 1e-3f);
    EXPECT_NEAR(ring->innerRadius, 2.0f, 1e-6f);
    EXPECT_NEAR(ring->mainThickness, 1.0f, 1e-6f);
    GameObject* child = ring->GetRingObject(RingMeshGenerator::RingObjectType::MainRing);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->name(), "Ring_0");
    ASSERT_TRUE(ring->Generate(1, 4, 180));
    EXPECT_EQ(ring->GetRingObject(RingMeshGenerator::RingObjectType::MainRing), child);
    EXPECT_EQ(go->transform()->childCount(), 1);

    for (int bad : {0, -2}) {
        LogCapture log;
        ring->ringSegments = bad;
        EXPECT_FALSE(ring->Generate(2, 3, 90));
        EXPECT_TRUE(log.ContainsError("ringSegments must be above 0"));
    }
    World::Reset();
}

TEST(InstancedMaterialSpawnerTest, AFortyByThirtyGridMakesBatchesOfAThousandAndTwoHundred) {
    World::Reset();
    GameObject* go = GameObject::Create("Grid");
    auto* spawner = go->AddComponent<InstancedMaterialSpawner>();
    spawner->gridSize = {40, 30};
    spawner->BuildBatches();
    ASSERT_EQ(spawner->batches.size(), 2u);
    EXPECT_EQ(spawner->batches[0].dataList.size(), 1000u);
    EXPECT_EQ(spawner->batches[1].dataList.size(), 200u);
    EXPECT_EQ(spawner->batches[1].matrices.size(), 200u);
    EXPECT_EQ(spawner->batches[0].dataList[0].pos, Vector3(-20, 0, -15));
    EXPECT_EQ(spawner->batches[0].dataList[0].scale, Vector3(2, 2, 2));
    World::Reset();
}

TEST(IconsRendererTest, AlphaComesFromTheTwoBackgroundsClampedAndGuarded) {
    // A solid pixel, a fully transparent one, half coverage of red, a noisy
    // pair whose white shot is darker (alpha above 1) and one a hair from 0.
    const std::vector<uint8_t> black = {200, 100, 50, 255, 0, 0, 0, 255, 128, 0, 0, 255, 90, 90, 90, 255, 0, 0, 0, 255};
    const std::vector<uint8_t> white = {200, 100, 50, 255, 255, 255, 255, 255, 255, 127, 127, 255, 80, 80, 80, 255, 255, 255, 255, 255};
    const std::vector<uint8_t> out = IconsRenderer::RecoverAlpha(black, white);
    ASSERT_EQ(out.size(), black.size());
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 4), (std::vector<uint8_t>{200, 100, 50, 255}));
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 4, out.begin() + 8), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(out[11], 128);
    EXPECT_EQ(out[8], 255);  // 128 / (128 / 255)
    EXPECT_EQ(out[15], 255);  // clamped to 1
    EXPECT_EQ(out[12], 90);
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 16, out.end()), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(IconsRenderer::IconFileName("Shots", 7), "Shots/00000007.png");
}

// Shrinking: a 4 x 4 picture to 2 x 2 averages each quarter; a transparent
// pixel does not darken its opaque neighbour's colour, only lowers the
// coverage; a 3 x 3 to 2 x 2 shares the middle row and column by area; a
// source that does not fit gives nothing.
TEST(IconsRendererTest, DownscaleAveragesByAreaWithColoursWeightedByCoverage) {
    std::vector<uint8_t> src(4 * 4 * 4, 0);
    auto set = [&src](int x, int y, std::array<uint8_t, 4> v) {
        std::copy(v.begin(), v.end(), src.begin() + (y * 4 + x) * 4);
    };
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) set(x, y, {200, 100, 0, 255});  // top left: solid
    set(2, 0, {255, 0, 0, 255});                                    // top right: one red pixel of four
    const std::vector<uint8_t> out = IconsRenderer::Downscale(src, 4, 4, 2);
    ASSERT_EQ(out.size(), 16u);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 4), (std::vector<uint8_t>{200, 100, 0, 255}));
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 4, out.begin() + 8), (std::vector<uint8_t>{255, 0, 0, 64}));
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 8, out.end()), std::vector<uint8_t>(8, 0));

    std::vector<uint8_t> three(3 * 3 * 4, 255);
    for (int i = 0; i < 3; ++i) three[(i * 3 + 2) * 4 + 3] = 0;  // right column transparent
    const std::vector<uint8_t> small = IconsRenderer::Downscale(three, 3, 3, 2);
    ASSERT_EQ(small.size(), 16u);
    EXPECT_EQ(small[3], 255);
    EXPECT_EQ(small[7], 85);  // a third of its area (half the middle column) is opaque
    EXPECT_EQ(small[4], 255);

    EXPECT_TRUE(IconsRenderer::Downscale(src, 4, 4, 8).empty());
    EXPECT_TRUE(IconsRenderer::Downscale(src, 4, 2, 2).empty());
    EXPECT_TRUE(IconsRenderer::Downscale(std::vector<uint8_t>(10), 4, 4, 2).empty());
}

TEST(IconsRendererTest, EachRunGetsAFolderOfItsOwn) {
    const std::filesystem::path base = std::filesystem::temp_directory_path() / "splashfin_icons_test";
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    const std::string folder = (base / "Shots").string();
    EXPECT_EQ(IconsRenderer::FreeFolderName(folder), folder);
    std::filesystem::create_directory(folder);
    EXPECT_EQ(IconsRenderer::FreeFolderName(folder), folder + "1");
    std::filesystem::create_directory(folder + "1");
    EXPECT_EQ(IconsRenderer::FreeFolderName(folder), folder + "2");
    std::filesystem::remove_all(base);
}

TEST(AntennaWobbleTest, TheTorsoBlendsThePosesOfTheHipYaw) {
    EXPECT_EQ(AntennaWobble::TorsoRotationForYaw(45), Quaternion::Lerp(Quaternion::Euler({-90, 0, 180}), Quaternion::Euler({0, -90, -90}), 0.5f));
    EXPECT_EQ(AntennaWobble::TorsoRotationForYaw(270), Quaternion::Euler({0, 90, 90}));
}

TEST(RandomObjectActivatorTest, OneObjectIsAlwaysTheOneShown) {
    World::Reset();
    GameObject* go = GameObject::Create("Activator");
    auto* activator = go->AddComponent<RandomObjectActivator>();
    activator->EnableRandom();  // an empty list does nothing
    GameObject* only = GameObject::Create("Only");
    only->SetActive(false);
    activator->objects = {Ref<GameObject>(only)};
    activator->EnableRandom();
    EXPECT_TRUE(only->activeSelf());
    World::Reset();
}
