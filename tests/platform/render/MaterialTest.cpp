/*
 * Checks how materials get their values and how renderers and mesh filters use them. A value set
 * on a material wins over the default its shader declares, and materials read from JSON go through
 * the same lookups. The content cases write files into a temporary root before loading them by
 * name through Assets. The component cases follow sharing: asking a renderer or filter for its own
 * material or mesh makes a copy, so later edits leave the shared one alone.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/assets/Assets.h"
#include "platform/assets/Cloner.h"
#include "platform/assets/ContentLoader.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Primitives.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "render/RenderFixture.h"

using namespace Pellmoor::Platform;
namespace fs = std::filesystem;

namespace {

TEST(MaterialProperties, ShadersDeclareTheirPropertiesWithDefaults) {
    // Each row pairs a shader with a property and says whether a fresh material reports it. The
    // false rows matter as much as the true ones: they show that a property of one shader does not
    // leak into another.
    struct Case {
        const char* shader;
        const char* property;
        bool has;
    };
    const Case cases[] = {
        {"Water", "_WaterColor", true}, {"Water", "_FoamColor", true}, {"Water", "_FogColor", true},
        {"Lit", "_MainColor", true},    {"Lit", "_FogColor", true},    {"Lit", "_WaterColor", false},
        {"Unlit", "_FoamColor", false}, {"Foam", "_MainColor", true},  {"Particle", "_FogColor", false},
    };
    for (const Case& c : cases) {
        Material m(c.shader);
        EXPECT_EQ(m.HasProperty(c.property), c.has) << c.shader << " " << c.property;
    }
    Material lit("Lit");
    EXPECT_EQ(lit.GetColor("_MainColor"), Color::white());
    // Compared with the shader's own declaration instead of a literal, so tuning the default does
    // not break the test.
    EXPECT_FLOAT_EQ(lit.GetFloat("_FogEnd"), Shader::Find("Lit")->FindProperty("_FogEnd")->value);
    // Names that neither the shader nor the material knows read as black and zero, so callers must
    // use HasProperty to tell a missing value from a real one.
    EXPECT_EQ(lit.GetColor("_Nothing"), Color::black());
    EXPECT_EQ(lit.GetFloat("_Nothing"), 0.0f);
}

TEST(MaterialProperties, SetValuesOverrideDefaultsAndAddProperties) {
    Material m("Unlit");
    EXPECT_FALSE(m.HasProperty("_WaterColor"));
    m.SetColor("_WaterColor", Color(0, 0.5f, 1));
    EXPECT_TRUE(m.HasProperty("_WaterColor"));
    EXPECT_EQ(m.GetColor("_WaterColor"), Color(0, 0.5f, 1));
    // The call without a name writes _MainColor, the entry that color() reads. Two entries remain
    // at the end: _WaterColor and _MainColor.
    m.SetColor(Color::red());
    m.SetColor("_MainColor", Color::green());  // replaces, does not add a second entry
    EXPECT_EQ(m.color(), Color::green());
    EXPECT_EQ(m.colors().size(), 2u);
    m.SetFloat("_FogStart", 3);
    EXPECT_FLOAT_EQ(m.GetFloat("_FogStart"), 3);
    auto texture = std::make_shared<Texture2D>(2, 2);
    m.SetTexture("_MainTex", texture);
    EXPECT_EQ(m.GetTexture("_MainTex"), texture);
    EXPECT_EQ(m.GetTexture("_Other"), nullptr);
}

TEST(MaterialProperties, UnknownShadersFallBackToLit) {
    // The capture has to exist before the material, because the constructor itself looks up the
    // shader and logs the error.
    LogCapture capture;
    Material m("Chrome");
    EXPECT_TRUE(capture.ContainsError("Chrome"));
    EXPECT_EQ(m.shader(), Shader::Default());
    EXPECT_EQ(m.shader()->name(), "Lit");
    m.SetShader("Water");
    EXPECT_EQ(m.shader()->name(), "Water");
}

TEST(MaterialProperties, RenderQueueComesFromTheShaderUnlessSet) {
    Material lit("Lit"), particle("Particle");
    EXPECT_FALSE(lit.transparent());
    EXPECT_TRUE(particle.transparent());
    // An explicit queue replaces the shader's, and 3000 is high enough to count as transparent
    // even for Lit. Setting -1 removes the override, so the queue comes from the shader again.
    lit.SetRenderQueue(3000);
    EXPECT_TRUE(lit.transparent());
    lit.SetRenderQueue(-1);
    EXPECT_EQ(lit.renderQueue(), Shader::kGeometryQueue);
}

TEST(MaterialProperties, ClonesAreIndependentCopies) {
    Material m("Water");
    m.SetName("Pool");
    m.SetColor("_WaterColor", Color::blue());
    auto copy = m.Clone();
    EXPECT_EQ(copy->name(), "Pool (Instance)");
    EXPECT_EQ(copy->shader()->name(), "Water");
    EXPECT_EQ(copy->GetColor("_WaterColor"), Color::blue());
    // Changing the copy after cloning shows that the colours are held separately, not shared until
    // written.
    copy->SetColor("_WaterColor", Color::red());
    EXPECT_EQ(m.GetColor("_WaterColor"), Color::blue());
}

// Content with materials in a folder of its own, written by the test.
class MaterialContentTest : public RenderFixture {
protected:
    // The base fixture is set up first, then the folders are made, and only then does Assets point
    // at them. The process id in the folder name keeps test processes that run side by side out of
    // each other's files.
    void SetUp() override {
        RenderFixture::SetUp();
        root = fs::temp_directory_path() / ("render-materials-" + std::to_string(::getpid()));
        fs::create_directories(root / "settings" / "materials");
        fs::create_directories(root / "textures");
        Assets::SetRoot(root.string());
    }
    // The fixture is torn down while the content folder still exists; the files go last.
    void TearDown() override {
        RenderFixture::TearDown();
        fs::remove_all(root);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next load. Parent folders are not created here: they must be among those made in
    // SetUp.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(root / relative) << text;
    }
    fs::path root;
};

TEST_F(MaterialContentTest, MaterialsLoadFromJson) {
    Write("settings/materials/Toy.json", R"({ "type": "Material", "shader": "Lit",
        "colors": [ { "name": "_MainColor", "value": "#FFD23A" }, { "name": "_FogColor", "value": [0.2, 0.4, 0.6] } ],
        "floats": [ { "name": "_FogEnd", "value": 90 } ] })");
    // The name alone finds settings/materials/Toy.json, and the loaded material takes that name
    // too.
    auto* m = Assets::Load<Material>("Toy");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->shader()->name(), "Lit");
    // Hex pairs are divided by 255: FF is 255 and gives 1.0, D2 is 210 and 3A is 58. Arrays, as in
    // _FogColor, are taken as they stand.
    EXPECT_EQ(m->color(), Color(1.0f, 210.0f / 255.0f, 58.0f / 255.0f));
    EXPECT_EQ(m->GetColor("_FogColor"), Color(0.2f, 0.4f, 0.6f));
    EXPECT_FLOAT_EQ(m->GetFloat("_FogEnd"), 90);
    EXPECT_FLOAT_EQ(m->GetFloat("_FogStart"), 40);  // the shader's default
    EXPECT_EQ(m->name(), "Toy");
}

TEST_F(MaterialContentTest, TexturesLoadRelativeToTheContentFolder) {
    // Four RGBA texels, 16 bytes for 2 x 2. The last one has alpha 128, so a loader that dropped
    // alpha would fail the comparison of pixels.
    const std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    ASSERT_TRUE(PngCodec::Write((root / "textures" / "checker.png").string(), pixels, 2, 2));
    // The texture path starts at the content root, not at the folder that holds the material file.
    Write("settings/materials/Checker.json", R"({ "type": "Material", "shader": "Unlit",
        "textures": [ { "name": "_MainTex", "file": "textures/checker.png" } ] })");
    auto* m = Assets::Load<Material>("Checker");
    ASSERT_NE(m, nullptr);
    auto texture = m->GetTexture("_MainTex");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(texture->pixels(), pixels);
    EXPECT_EQ(texture->GetNativeHandle(), 0u);  // headless: no GPU copy
}

TEST_F(MaterialContentTest, BadMaterialContentIsReportedAndDefaulted) {
    // Three separate mistakes in one file: shader, colour and texture. Each must log its own
    // error, and loading must carry on after every one of them to return a usable material.
    Write("settings/materials/Broken.json", R"({ "type": "Material", "shader": "Glass",
        "colors": [ { "name": "_MainColor", "value": "yellowish" } ],
        "textures": [ { "name": "_MainTex", "file": "textures/missing.png" } ] })");
    LogCapture capture;
    auto* m = Assets::Load<Material>("Broken");
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(capture.ContainsError("Glass"));
    EXPECT_TRUE(capture.ContainsError("yellowish"));
    EXPECT_TRUE(capture.ContainsError("missing.png"));
    // The unknown shader falls back just as it does for a material built in code, while the
    // texture that could not be read stays unset.
    EXPECT_EQ(m->shader()->name(), "Lit");
    EXPECT_EQ(m->GetTexture("_MainTex"), nullptr);
}

TEST_F(MaterialContentTest, TexturePathsOutsideTheContentFolderAreRefused) {
    // A real PNG outside the content folder that a hostile path could reach.
    const fs::path outside = root.parent_path() / ("outside-" + std::to_string(::getpid()) + ".png");
    // 2 x 2 opaque white texels. The image is valid and exists, so a null texture comes from the
    // path check and not from a failed read.
    const std::vector<uint8_t> pixels(16, 255);
    ASSERT_TRUE(PngCodec::Write(outside.string(), pixels, 2, 2));
    const std::string climbing = "../" + outside.filename().string();
    // Three shapes of path: absolute, one step up to a file that exists, and several steps up.
    for (const std::string& file : {outside.string(), climbing, std::string("../../../etc/passwd")}) {
        SCOPED_TRACE(file);
        // Every pass loads the same name, Sneaky, so each has to read the file afresh. A material
        // kept from the pass before would log nothing, and the error check would fail.
        Assets::SetRoot(root.string());
        Write("settings/materials/Sneaky.json", R"({ "type": "Material", "shader": "Unlit",
            "textures": [ { "name": "_MainTex", "file": ")" + file + R"(" } ] })");
        // A new capture for each pass, so an error from an earlier path cannot satisfy this one.
        LogCapture capture;
        auto* m = Assets::Load<Material>("Sneaky");
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->GetTexture("_MainTex"), nullptr);
        EXPECT_TRUE(capture.ContainsError("is not a path inside the content folder"));
    }
    // The picture lies beside the content folder, so TearDown does not remove it.
    fs::remove(outside);
}

TEST_F(MaterialContentTest, RenderersNameMeshesAndMaterialsInContent) {
    Write("settings/materials/DuckBody.json", R"({ "type": "Material", "colors": [ { "name": "_MainColor", "value": "#FFE000" } ] })");
    const char* json = R"({ "name": "Duck", "scale": 2, "components": [
        { "type": "MeshFilter", "mesh": "Sphere" },
        { "type": "MeshRenderer", "material": "DuckBody", "castShadows": false } ] })";
    GameObject* prefab = ContentLoader::LoadPrefab(json, "Duck.json");
    ASSERT_NE(prefab, nullptr);
    GameObject* duck = Instantiate(prefab);
    auto* renderer = duck->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // Same pointer as a load by name: the renderer refers to the shared asset and has not made a
    // copy of its own.
    EXPECT_EQ(renderer->sharedMaterial(), Assets::Load<Material>("DuckBody"));
    EXPECT_FALSE(renderer->castShadows);
    ASSERT_NE(renderer->mesh(), nullptr);
    EXPECT_EQ(renderer->mesh()->name(), "Sphere");
    // The single number in "scale" applies to all three axes. The Sphere mesh is 1 unit across, so
    // the bounds come to 2 on each.
    EXPECT_EQ(renderer->bounds().size(), Vector3(2, 2, 2));
}

class RendererComponentsTest : public RenderFixture {};

TEST_F(RendererComponentsTest, MaterialGivesTheRendererItsOwnCopy) {
    Material shared("Lit");
    shared.SetColor(Color::red());
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = b->AddComponent<MeshRenderer>();
    // Both renderers start from one material, so a change that reached the other through it would
    // show up in the checks on rb and shared.
    ra->SetSharedMaterial(&shared);
    rb->SetSharedMaterial(&shared);

    // The first call makes the copy and puts it in the renderer's slot; later calls return that
    // same copy.
    Material* own = ra->material();
    ASSERT_NE(own, &shared);
    EXPECT_EQ(ra->material(), own);        // one copy per renderer
    EXPECT_EQ(ra->sharedMaterial(), own);  // and it is what the renderer draws
    own->SetColor(Color::blue());
    EXPECT_EQ(shared.color(), Color::red());
    EXPECT_EQ(rb->sharedMaterial(), &shared);

    // Assigning a shared material again drops the copy.
    ra->SetSharedMaterial(&shared);
    EXPECT_EQ(ra->sharedMaterial(), &shared);
    // The earlier copy is gone, so asking again makes a new one instead of handing out the shared
    // material.
    EXPECT_NE(ra->material(), &shared);

    // Without any material the copy starts from the default shader.
    auto* rc = GameObject::Create("C")->AddComponent<MeshRenderer>();
    EXPECT_EQ(rc->material()->shader(), Shader::Default());
}

TEST_F(RendererComponentsTest, BoundsFollowTheTransformAndTheMesh) {
    GameObject* go = GameObject::Create("Box");
    go->AddComponent<MeshFilter>()->SetMeshName("Cube");
    auto* r = go->AddComponent<MeshRenderer>();
    go->transform()->SetPosition({1, 2, 3});
    go->transform()->SetLocalScale({2, 4, 6});
    // The cube is 1 unit wide and centred on its origin, so the position becomes the centre and
    // the scale becomes the size.
    EXPECT_EQ(r->bounds().center, Vector3(1, 2, 3));
    EXPECT_EQ(r->bounds().size(), Vector3(2, 4, 6));
    go->transform()->SetEulerAngles({0, 90, 0});  // swaps the X and Z extents
    EXPECT_EQ(r->bounds().size(), Vector3(6, 4, 2));
    EXPECT_FALSE(r->mirrored());
    // A single negative axis makes the product of the scales negative, here -1 x 1 x 1, which
    // turns the winding of the triangles around. The bounds keep positive sizes all the same, as
    // the Plane shows next.
    go->transform()->SetLocalScale({-1, 1, 1});
    EXPECT_TRUE(r->mirrored());
    // The bounds must follow a mesh changed after the renderer was added. The 90 degree turn is
    // still in force but does not show, since the plane is square.
    go->GetComponent<MeshFilter>()->SetMeshName("Plane");  // 10 x 10, flat
    EXPECT_EQ(r->bounds().size(), Vector3(10, 0, 10));
}

TEST_F(RendererComponentsTest, FilterMeshIsACopyThatLeavesThePrimitiveAlone) {
    GameObject* go = GameObject::Create("Ring");
    auto* filter = go->AddComponent<MeshFilter>();
    filter->SetMeshName("Sphere");
    Mesh* shared = filter->sharedMesh();
    ASSERT_NE(shared, nullptr);
    // As with materials, the first call copies the mesh and the filter then uses the copy, so
    // sharedMesh() returns it from here on.
    Mesh* own = filter->mesh();
    ASSERT_NE(own, shared);
    EXPECT_EQ(filter->sharedMesh(), own);
    // Primitives are shared by name. Emptying the copy must leave the vertices that other objects
    // would draw.
    own->Clear();
    EXPECT_GT(Primitives::Get("Sphere")->vertexCount(), 0);

    auto runtime = std::make_shared<Mesh>("Runtime");
    filter->SetSharedMesh(runtime);
    EXPECT_EQ(filter->sharedMesh(), runtime.get());

    LogCapture capture;
    // An unknown name clears the mesh and logs an error; the previous mesh does not stay in place.
    filter->SetMeshName("Teapot");
    EXPECT_EQ(filter->sharedMesh(), nullptr);
    EXPECT_TRUE(capture.ContainsError("Teapot"));
}

TEST_F(RendererComponentsTest, OnlyEnabledRenderersOfActiveObjectsAreListed) {
    // Compares addresses without reading through the pointer, which matters for the last call,
    // made after the object of rb has been destroyed.
    auto listed = [](const MeshRenderer* r) {
        const auto& all = MeshRenderer::enabledRenderers();
        return std::find(all.begin(), all.end(), r) != all.end();
    };
    GameObject* a = GameObject::Create("A");
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = GameObject::Create("B")->AddComponent<MeshRenderer>();
    EXPECT_TRUE(listed(ra));
    a->SetActive(false);
    EXPECT_FALSE(listed(ra));
    EXPECT_TRUE(listed(rb));
    // The object is made active again first, so that the next check depends on the component's own
    // switch alone.
    a->SetActive(true);
    ra->SetEnabled(false);
    EXPECT_FALSE(listed(ra));
    Object::DestroyImmediate(rb->gameObject());
    EXPECT_FALSE(listed(rb));
    // Nothing is left: ra is still disabled and rb is destroyed.
    EXPECT_EQ(MeshRenderer::enabledRenderers().size(), 0u);
}

}  // namespace
