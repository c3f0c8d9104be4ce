/*
 * Loads JSON content into reflected test types and checks the objects, references and error
 * messages that come out. The types list their fields in Reflect, and the fixture touches each
 * type before a test reads content that names it. Settings assets and prefabs come through Assets,
 * scenes through SceneManager, while ContentLoader takes JSON text directly, with a file name that
 * is used in its errors. Tests that set their own content root work in a temporary directory and
 * reset the shared Assets state before they remove it.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/assets/Assets.h"
#include "platform/assets/Cloner.h"
#include "platform/assets/ContentLoader.h"
#include "platform/assets/EventList.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/assets/SceneManager.h"
#include "platform/scene/ScriptableObject.h"
#include "platform/scene/Transform.h"
#include "scene/EngineFixture.h"

using namespace Pellmoor::Platform;

namespace {
// Content gives the value by name, such as "Fast". A name that is not in this list is reported and
// the field keeps its default.
PELLMOOR_ENUM(TestMode, Slow, Fast)

struct TestLevel {
    // Fields are read one by one, so a refused id does not stop the power of the same entry from
    // loading.
    int id = 0;
    int power = 0;
    PELLMOOR_RECORD(TestLevel)
    static void Reflect(TypeBuilder<TestLevel>& t) { t.PELLMOOR_FIELD(id).PELLMOOR_FIELD(power); }
};

// A settings asset that covers many field kinds. The initial values count: a field whose JSON
// value is refused keeps them.
class TestBalance : public ScriptableObject {
    PELLMOOR_OBJECT(TestBalance, ScriptableObject)
public:
    int count = 0;
    float speed = 1;
    std::string title;
    TestMode mode = TestMode::Slow;
    Vector3 offset;
    Color tint;
    Vector2Int grid;
    std::vector<TestLevel> levels;
    AnimationCurve curve;
    // The underscore is needed because template is a C++ keyword; content files use the plain
    // word, which PELLMOOR_FIELD_AS supplies.
    Ref<GameObject> template_;
    // Not in the field list below, so content cannot fill it.
    Ref<GameObject> sceneObject;  // wired at run time
    static void Reflect(TypeBuilder<TestBalance>& t) {
        t.PELLMOOR_FIELD(count)
            .PELLMOOR_FIELD(speed)
            .PELLMOOR_FIELD(title)
            .PELLMOOR_FIELD(mode)
            .PELLMOOR_FIELD(offset)
            .PELLMOOR_FIELD(tint)
            .PELLMOOR_FIELD(grid)
            .PELLMOOR_FIELD(levels)
            .PELLMOOR_FIELD(curve)
            .PELLMOOR_FIELD_AS("template", template_);
    }
};

// Holds both sorts of reference: in the Thing prefab inner points to a part of the prefab itself
// and outer to an asset beyond it. Ping is listed by name, so that content can wire onPing to it.
class TestHolder : public Behaviour {
    PELLMOOR_OBJECT(TestHolder, Behaviour)
public:
    std::string label;
    Ref<Transform> inner;
    Ref<TestBalance> outer;
    EventList onPing;
    // Counts calls per instance, which tells whether an event reached the copy or the prefab.
    int pings = 0;
    // In the field list and still not carried over by Instantiate: 7 on the prefab becomes 0 on
    // the copy.
    int _runtimeCounter = 0;
    static void Reflect(TypeBuilder<TestHolder>& t) {
        t.PELLMOOR_FIELD(label)
            .PELLMOOR_FIELD(inner)
            .PELLMOOR_FIELD(outer)
            .PELLMOOR_FIELD(onPing)
            .PELLMOOR_FIELD(_runtimeCounter)
            .Method("Ping", &TestHolder::Ping);
    }
    void Ping() { ++pings; }
};

// A component that cannot work without its holder; its spare may be empty.
class TestWired : public Behaviour {
    PELLMOOR_OBJECT(TestWired, Behaviour)
public:
    Ref<TestHolder> holder;
    Ref<GameObject> spare;
    // Required applies to the field just before it, so an empty holder is an error while an empty
    // spare passes in silence.
    static void Reflect(TypeBuilder<TestWired>& t) { t.PELLMOOR_FIELD(holder).Required().PELLMOOR_FIELD(spare); }
};

class Content : public EngineFixture {
protected:
    // TypeOf is called for each test type up front, so that the loader can find the type by the
    // name written in the JSON.
    void SetUp() override {
        EngineFixture::SetUp();
        TypeOf<TestBalance>();
        TypeOf<TestHolder>();
        TypeOf<TestWired>();
    }
};
}  // namespace

// Covers the ways a required reference can fail: left out, naming no object, naming an object
// without the needed component (Bare has no TestHolder), and null. The last object resolves, which
// shows that naming an object is enough to reach its component.
TEST_F(Content, RequiredReferencesLeftEmptyOrUnresolvedAreReportedOnceByObjectAndType) {
    LogCapture log;
    const char* scene = R"({ "objects": [
        { "name": "Holder", "components": [ { "type": "TestHolder" } ] },
        { "name": "Bare" },
        { "name": "Empty", "components": [ { "type": "TestWired" } ] },
        { "name": "Lost", "components": [ { "type": "TestWired", "holder": "Nowhere" } ] },
        { "name": "Wrong", "children": [ { "name": "Inner", "components": [ { "type": "TestWired", "holder": "Bare" } ] } ] },
        { "name": "Nulled", "components": [ { "type": "TestWired", "holder": null } ] },
        { "name": "Wired", "components": [ { "type": "TestWired", "holder": "Holder" } ] } ] })";
    std::vector<GameObject*> roots = ContentLoader::LoadSceneObjects(scene, "Main.json");
    ASSERT_EQ(roots.size(), 7u);
    std::vector<std::string> errors;
    for (const auto& e : log.Entries())
        if (e.level == Log::Level::Error) errors.push_back(e.text);
    // The order is part of the check. References that do not resolve come first, then the empty
    // ones, each group in object order. An unresolved reference does not turn up again as empty,
    // so each faulty object has one line.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "Main.json: objects[3].TestWired.holder: required reference does not resolve (\"Nowhere\")",
                          "Main.json: objects[4].children[0].TestWired.holder: required reference does not resolve (\"Bare\")",
                          "Main.json: objects[2].TestWired.holder: required reference is empty",
                          "Main.json: objects[5].TestWired.holder: required reference is empty",
                      }));
    EXPECT_NE(roots[6]->GetComponent<TestWired>()->holder.get(), nullptr);
    // The roots were handed to the caller, so the test removes them itself.
    for (GameObject* root : roots) Object::DestroyImmediate(root);
}

TEST_F(Content, SettingsAssetLoadsEveryFieldKind) {
    LogCapture log;
    auto* b = Assets::Load<TestBalance>("TestBalance");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(log.ErrorCount(), 0u);
    EXPECT_EQ(b->count, 3);
    EXPECT_FLOAT_EQ(b->speed, 2.5f);
    EXPECT_EQ(b->title, "Balance");
    EXPECT_EQ(b->mode, TestMode::Fast);
    EXPECT_TRUE(b->offset == Vector3(1, 2, 3));
    // The tolerance of 0.01 is wider than one step of an 8-bit colour channel, 1/255 or about
    // 0.004.
    EXPECT_NEAR(b->tint.g, 128.0f / 255.0f, 1e-2f);
    EXPECT_EQ(b->grid, Vector2Int(4, 5));
    ASSERT_EQ(b->levels.size(), 2u);
    EXPECT_EQ(b->levels[1].power, 20);
    EXPECT_NEAR(b->curve.Evaluate(0.5f), 1.0f, 1e-4f);
    // Asserted and not just expected, because the next line goes through the handle.
    ASSERT_TRUE(b->template_);
    EXPECT_EQ(b->template_->name(), "Thing");
    EXPECT_EQ(Assets::Load("TestBalance"), b) << "loaded once for the whole run";
}

// A refused value affects its own field only: speed still loads as 4 and levels[1].power as 20. A
// fraction is not rounded to fit, so 2.5 is refused for a whole number. Each message gives the
// file, the path to the field and the value found.
TEST_F(Content, BrokenFieldsNameFilePathAndValueAndKeepDefaults) {
    LogCapture log;
    auto* b = Assets::Load<TestBalance>("BrokenBalance");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(log.ContainsError("BrokenBalance.json: count: expected a whole number (\"many\")"));
    EXPECT_TRUE(log.ContainsError("BrokenBalance.json: levels[1].id: expected a whole number (2.5)"));
    EXPECT_TRUE(log.ContainsError("BrokenBalance.json: mode: not a value of TestMode (\"Sideways\")"));
    EXPECT_EQ(b->count, 0);
    EXPECT_FLOAT_EQ(b->speed, 4.0f);
    EXPECT_EQ(b->mode, TestMode::Slow);
    EXPECT_EQ(b->levels[1].power, 20);
}

// Text that cannot be parsed yields no object at all, whereas an unknown component type costs only
// that component and the object is still built.
TEST_F(Content, NotJsonAndUnknownTypeAreReported) {
    LogCapture log;
    EXPECT_EQ(ContentLoader::LoadPrefab("{ \"name\": ", "bad.json"), nullptr);
    EXPECT_TRUE(log.ContainsError("bad.json: not valid JSON"));
    GameObject* go = ContentLoader::LoadPrefab(R"({"name":"X","components":[{"type":"NoSuchThing"}]})", "x.json");
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(log.ContainsError("x.json: components[0].type: unknown component type (\"NoSuchThing\")"));
    EXPECT_EQ(Assets::Load("Missing"), nullptr);
}

TEST_F(Content, InstantiateRemapsInnerReferencesAndKeepsOuterOnes) {
    GameObject* prefab = Assets::LoadPrefab("Thing");
    ASSERT_NE(prefab, nullptr);
    auto* original = prefab->GetComponent<TestHolder>();
    // Changed on the prefab before it is copied, so that a copied value would show up as 7.
    original->_runtimeCounter = 7;
    // Placed at (1, 0, 0) without rotation. The copy's Body is then expected at (1, 1, 0), its own
    // offset of one unit up added to that.
    GameObject* copy = Instantiate(prefab, Vector3(1, 0, 0), Quaternion::identity());
    ASSERT_NE(copy, prefab);
    EXPECT_EQ(copy->name(), "Thing");
    EXPECT_EQ(copy->tag(), "Agent");
    auto* holder = copy->GetComponent<TestHolder>();
    Transform* body = copy->transform()->Find("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(holder->inner.get(), body) << "reference inside the template points into the copy";
    EXPECT_EQ(holder->outer.get(), Assets::Load("TestBalance")) << "reference outside is kept";
    EXPECT_EQ(holder->_runtimeCounter, 0) << "runtime state starts fresh";
    EXPECT_TRUE(body->position() == Vector3(1, 1, 0));
    // The listener is a reference inside the prefab too. It must have been moved over to the
    // copy's Body, so the prefab's own count stays at 0.
    holder->onPing.Invoke();
    EXPECT_EQ(body->GetComponent<TestHolder>()->pings, 1);
    EXPECT_EQ(prefab->transform()->Find("Body")->GetComponent<TestHolder>()->pings, 0);
}

TEST_F(Content, SceneLoadsAndSettingsRefSurvivesReload) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("SceneA"));
    Scene* scene = SceneManager::GetActiveScene();
    GameObject* spawned = scene->Find("Arena/Spawned");
    ASSERT_NE(spawned, nullptr);
    EXPECT_TRUE(spawned->transform()->position() == Vector3(5, 0, 0));
    EXPECT_TRUE(spawned->GetComponent<TestHolder>()->isActiveAndEnabled());
    auto* balance = Assets::Load<TestBalance>("TestBalance");
    // The settings asset outlives the scene, so after the reload this handle refers to an object
    // that is gone and must read as empty instead of dangling.
    balance->sceneObject = Ref<GameObject>(spawned);
    GameObject* kept = GameObject::Create("Kept");
    World::Get().DontDestroyOnLoad(kept);
    Ref<GameObject> keptRef(kept);
    // Unlike LoadSceneNow, this call is followed by a frame before its effect is checked. Pointers
    // into the old scene are stale after that, so the last lookup asks for the active scene again.
    SceneManager::LoadScene("SceneA");
    Frames(1);
    EXPECT_TRUE(keptRef) << "objects kept across loads survive";
    EXPECT_FALSE(balance->sceneObject) << "the old scene's object is gone; the handle reads empty";
    EXPECT_NE(SceneManager::GetActiveScene()->Find("Arena/Spawned"), nullptr);
    LogCapture log;
    EXPECT_FALSE(SceneManager::LoadSceneNow("NoScene"));
    EXPECT_TRUE(log.ContainsError("scene 'NoScene' cannot be loaded"));
    EXPECT_FALSE(SceneManager::LoadSceneNow("../etc"));
}

// A scene is read and parsed once per run and built again from the parsed
// form: reloading it builds the same objects, its problems are reported once
// with the file named, and a broken file keeps giving an empty scene.
TEST(SceneReload, ParsedOnceReportedOnceBuiltEveryTime) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    const auto root = std::filesystem::temp_directory_path() / ("scene-reload-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "scenes");
    // The stream is a temporary, so the file is written and closed when the statement ends and a
    // load right after it sees the whole text.
    auto write = [&](const char* name, const std::string& text) {
        std::ofstream(root / "scenes" / (std::string(name) + ".json")) << text;
    };
    write("Faulty", R"({ "objects": [ { "name": "Arena", "layer": "NoSuchLayer",
                                        "children": [ { "name": "Inner", "position": [1, 2, 3] } ] } ] })");
    write("Broken", R"({ "objects": [ { "name": "Arena" )");
    // No fixture here, so engine and world are cleared by hand before the content root is set.
    Engine::Get().Reset();
    World::Reset();
    Assets::SetRoot(root.string());
    struct Case {
        const char* scene;
        const char* error;
        bool builds;
    };
    for (const Case& c : {Case{"Faulty", "Faulty.json: objects[0].layer: unknown layer", true},
                          Case{"Broken", "Broken.json: not valid JSON", false}}) {
        SCOPED_TRACE(c.scene);
        LogCapture log;
        // The file is overwritten with invalid text after each load. If it were read again, Faulty
        // would stop building Arena/Inner and further errors would be logged; instead three loads
        // share one error. LoadSceneNow reports success for Broken too, since an empty scene is
        // still a scene.
        for (int load = 0; load < 3; ++load) {
            ASSERT_TRUE(SceneManager::LoadSceneNow(c.scene));
            GameObject* inner = SceneManager::GetActiveScene()->Find("Arena/Inner");
            EXPECT_EQ(inner != nullptr, c.builds);
            if (inner) {
                EXPECT_TRUE(inner->transform()->position() == Vector3(1, 2, 3));
            }
            // Later edits are not read: the document was parsed once.
            write(c.scene, "not content at all");
        }
        EXPECT_EQ(log.ErrorCount(), 1u);
        EXPECT_TRUE(log.ContainsError(c.error));
    }
    Assets::Reset();
    World::Reset();
    std::filesystem::remove_all(root);
}

// An enum is printed by name and not as a number, in the same form the loader reads.
TEST_F(Content, DumpPrintsFieldsThroughTheFieldList) {
    auto* b = Assets::Load<TestBalance>("TestBalance");
    std::string text = ContentLoader::Dump(b);
    EXPECT_NE(text.find("\"mode\": \"Fast\""), std::string::npos);
    EXPECT_NE(text.find("\"count\": 3"), std::string::npos);
}

// Hostile content: every case is refused with the file and the place named,
// and nothing crashes, aborts or overflows the stack.
TEST_F(Content, HostileDocumentsAreReportedWithFileAndPlace) {
    // Wraps inner in depth copies of open and close: depth 2 with brackets around 1 gives [[1]].
    auto nested = [](int depth, const std::string& open, const std::string& inner, const std::string& close) {
        std::string text;
        text.reserve(static_cast<size_t>(depth) * (open.size() + close.size()) + inner.size());
        for (int i = 0; i < depth; ++i) text += open;
        text += inner;
        for (int i = 0; i < depth; ++i) text += close;
        return text;
    };
    struct Case {
        const char* name;
        std::string text;
        const char* expected;
    };
    // Lines and columns count from 1: in the first text the number starts at character 35. The
    // number cases, 1 followed by 400 zeros among them, lie beyond the largest double, about
    // 1.8e308. DeepChildren opens an object and an array per level, so its 50000 levels nest
    // 100000 deep, as DeepValue does.
    const std::vector<Case> cases = {
        {"HugeNumber", R"({ "type": "TestBalance", "speed": 1e999 })", "line 1, column 35: number 1e999 is out of range"},
        {"HugeNegative", "{ \"type\": \"TestBalance\",\n \"count\": -2e400 }", "line 2, column 11: number -2e400"},
        {"DeepValue", "{ \"type\": \"TestBalance\", \"levels\": " + nested(100000, "[", "1", "]") + " }",
         "nested deeper than"},
        {"DeepChildren", "{ \"type\": \"TestBalance\", \"x\": " + nested(50000, "{\"children\": [", "{}", "]}") + " }",
         "nested deeper than"},
        {"HugeIntegerText", R"({ "type": "TestBalance", "count": 1)" + std::string(400, '0') + " }", "is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // The type name stands at the front of each text, yet the result is empty, because a fault
        // further on fails the document as a whole.
        EXPECT_EQ(ContentLoader::AssetTypeName(c.text, std::string("bad/") + c.name + ".json"), "");
        EXPECT_TRUE(log.ContainsError(std::string("bad/") + c.name + ".json: ")) << "the file is named";
        EXPECT_TRUE(log.ContainsError(c.expected));
        EXPECT_EQ(log.ErrorCount(), 1u);

        // Takes the errors of the calls below, which repeat the same faults through the other
        // entry points.
        LogCapture again;
        TestBalance target;
        EXPECT_FALSE(ContentLoader::LoadAssetFields(&target, c.text, "bad.json"));
        EXPECT_EQ(ContentLoader::LoadPrefab(c.text, "bad.json"), nullptr);
        EXPECT_TRUE(ContentLoader::LoadSceneObjects(c.text, "bad.json").empty());
    }
}

// The counterpart to the refused depths. Each of the 40 levels adds an object and an array, so
// with the top pair and the leaf the text nests 2 + 80 + 1 = 83 deep, which has to stay within the
// limit.
TEST_F(Content, DeepButAllowedNestingStillLoads) {
    std::string text = "{ \"name\": \"Top\", \"children\": [";
    for (int i = 0; i < 40; ++i) text += "{ \"name\": \"C\", \"children\": [";
    text += "{ \"name\": \"Leaf\" }";
    for (int i = 0; i < 40; ++i) text += "] }";
    text += "] }";
    LogCapture log;
    GameObject* root = ContentLoader::LoadPrefab(text, "deep.json");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(log.ErrorCount(), 0u);
    Object::DestroyImmediate(root);
}

TEST(ContentPaths, StayInsideTheContentRoot) {
    const auto root = std::filesystem::temp_directory_path() / ("content-paths-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "textures");
    Assets::SetRoot(root.string());
    std::string out;
    EXPECT_TRUE(Assets::ContentPath("textures/duck.png", out));
    // The root is made canonical first because the temporary directory can itself lie behind a
    // link. The image was never created, so a path need not exist to be accepted.
    EXPECT_EQ(out, (std::filesystem::weakly_canonical(root) / "textures" / "duck.png").string());
    // The third path goes down one directory and up two, so it ends outside. The backslash form is
    // refused even though it would stay inside if read as separators, and so is an empty path.
    for (const char* bad : {"../../../etc/passwd", "/etc/passwd", "textures/../../x.png", "textures\\..\\x", "", ".."}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Assets::ContentPath(bad, out));
    }
    // By its text the path below stays inside the root; only following the link shows that it
    // leaves.
    std::filesystem::create_directory_symlink("/etc", root / "outside");
    EXPECT_FALSE(Assets::ContentPath("outside/passwd", out)) << "a link out of the root is refused";
    Assets::Reset();
    // Removes the link itself and does not follow it, so its target is left untouched.
    std::filesystem::remove_all(root);
}
