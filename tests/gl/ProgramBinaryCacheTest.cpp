/*
 * Checks the on-disk cache of linked GL programs: a first link compiles and writes a file, a later
 * one loads it, and a file that does not fit is replaced by a fresh compile. The fixture points
 * the cache at a private folder, and its Link helper reduces a link to where the program came
 * from, so most tests read as sequences of Compiled and Cached with some damage done in between.
 * The last test goes through the whole renderer and compares pictures. The cache's directory and
 * counters are static, so SetUp sets them before a test links anything.
 */
#include <gtest/gtest.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "GlFixture.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProgramBinaryCache.h"
#include "platform/render/ShaderSources.h"
#include "platform/scene/GameObject.h"

using namespace Pellmoor::Platform;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty vector, not an error. The cases below that index
// into the result therefore rely on the link before them having written the file.
std::vector<char> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void Put(const std::string& path, const std::vector<char>& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are out before the
    // next link reads the file. Truncating matters when the new content is shorter: no tail of the
    // old file remains.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
bool Linked(GLuint program) {
    GLint ok = GL_FALSE;
    // Zero is not a program object, and querying it would raise a GL error; ok then simply stays
    // GL_FALSE.
    if (program) glGetProgramiv(program, GL_LINK_STATUS, &ok);
    return ok == GL_TRUE;
}

class ProgramBinaryCacheTest : public GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        // The process id keeps test programs running at the same time out of each other's folder;
        // clearing it first removes what an aborted run with the same id left.
        folder = fs::temp_directory_path() / ("program-cache-test-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        ProgramBinaryCache::SetDirectory(folder.string());
        ProgramBinaryCache::ResetCounts();
        GLint formats = 0;
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        // Skipping here leaves out the test body, but TearDown still runs and undoes the directory
        // set above.
        if (formats <= 0) GTEST_SKIP() << "this driver keeps no program binaries";
    }
    void TearDown() override {
        // The directory is static and would outlive the test, pointing later ones at a folder that
        // is removed just below.
        ProgramBinaryCache::SetDirectory("");
        // With an error code, a failed removal does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(folder, ec);
        // The next test gets a renderer whose programs were compiled with the cache off.
        Renderer::Uninstall();
        GlFixture::TearDown();
    }
    // Links the "Unlit" sources as `name`; the source of the program or
    // nothing when it failed.
    std::optional<ProgramBinaryCache::Source> Link(const std::string& name = "Probe",
                                                    const std::string& fragment = ShaderSources::Fragment("Unlit")) {
        ProgramBinaryCache::Source source{};
        const GLuint program = ProgramBinaryCache::Link(name, ShaderSources::Vertex("Unlit"), fragment, &source);
        // An empty optional equals neither Compiled nor Cached, so a failed link also fails the
        // comparisons made with Link().
        if (!Linked(program)) return std::nullopt;
        glDeleteProgram(program);
        return source;
    }
    fs::path folder;
    // Outlive the scene that draws with them.
    Material lit{"Lit"}, ground{"Unlit"};
};

TEST_F(ProgramBinaryCacheTest, SecondLinkComesFromTheFileTheFirstWrote) {
    EXPECT_EQ(Link(), ProgramBinaryCache::Source::Compiled);
    const std::string path = ProgramBinaryCache::PathFor("Probe");
    ASSERT_TRUE(fs::is_regular_file(path));
    // Two levels up from the file is the data folder: files lie in one subfolder of it, as in
    // folder/program-cache/file.
    EXPECT_EQ(fs::path(path).parent_path().parent_path(), folder);
    EXPECT_EQ(Link(), ProgramBinaryCache::Source::Cached);
    // Written through a temporary name that does not stay behind.
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
        EXPECT_EQ(entry.path().extension(), ".bin") << entry.path();
}

// Whatever happened to the file, the program still links (compiled afresh),
// and the file is written anew so that the start after uses it again.
TEST_F(ProgramBinaryCacheTest, DamagedOrStaleFilesFallBackToCompilingAndAreRewritten) {
    const std::string path = ProgramBinaryCache::PathFor("Probe");
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    const std::vector<Case> cases = {
        {"a flipped byte in the binary", [&] {
             auto bytes = Bytes(path);
             // XOR with a nonzero value changes the byte whatever it was (0x00 becomes 0x5a) and
             // keeps the length, so a size check alone would not notice.
             bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5a);
             Put(path, bytes);
         }},
        {"a file cut in half", [&] {
             auto bytes = Bytes(path);
             bytes.resize(bytes.size() / 2);
             Put(path, bytes);
         }},
        {"a header cut short", [&] { Put(path, {'S', 'F', 'P'}); }},
        {"an empty file", [&] { Put(path, {}); }},
        {"bytes added at the end", [&] {
             auto bytes = Bytes(path);
             // Everything the cache wrote is still intact here; the extra byte alone must make the
             // file count as damaged.
             bytes.push_back('x');
             Put(path, bytes);
         }},
        {"not a cache file at all", [&] { Put(path, std::vector<char>(4096, '\x7f')); }},
        {"another driver's binary", [&] {
             ProgramBinaryCache::Binary binary;
             // The key is chained: the vertex source's hash is passed on when the fragment source
             // is hashed. The Hit shows that this is the key Link stored under. A failing ASSERT
             // leaves only this lambda, not the test.
             ASSERT_EQ(ProgramBinaryCache::Read("Probe", ProgramBinaryCache::DriverIdentity(),
                                                ProgramBinaryCache::Hash(ShaderSources::Fragment("Unlit"),
                                                                         ProgramBinaryCache::Hash(ShaderSources::Vertex("Unlit"))),
                                                binary),
                       ProgramBinaryCache::Lookup::Hit);
             // The binary is genuine, but both the identity and the source hash differ from those
             // it was stored with.
             ASSERT_TRUE(ProgramBinaryCache::Write("Probe", "Some Vendor\nSome GPU\n9.9", 1, binary));
         }},
        // A whole, well-formed file whose binary the driver cannot use: its
        // checksum holds, so only the driver's own check catches it.
        {"garbage the checksum vouches for", [&] {
             ProgramBinaryCache::Binary binary;
             binary.format = 0x8740;
             binary.bytes.assign(512, 0xab);
             const uint64_t hash = ProgramBinaryCache::Hash(ShaderSources::Fragment("Unlit"),
                                                            ProgramBinaryCache::Hash(ShaderSources::Vertex("Unlit")));
             ASSERT_TRUE(ProgramBinaryCache::Write("Probe", ProgramBinaryCache::DriverIdentity(), hash, binary));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the file makes the cases independent. The first link writes a sound file, the
        // second must reject the spoiled one, and the third shows that the second replaced it.
        fs::remove(path);
        ASSERT_EQ(Link(), ProgramBinaryCache::Source::Compiled);
        c.spoil();
        EXPECT_EQ(Link(), ProgramBinaryCache::Source::Compiled);
        EXPECT_EQ(Link(), ProgramBinaryCache::Source::Cached);
    }
}

TEST_F(ProgramBinaryCacheTest, EditedSourcesAreCompiledNotTakenFromTheOldFile) {
    ASSERT_EQ(Link(), ProgramBinaryCache::Source::Compiled);
    // The added GLSL comment changes nothing the program does, so the recompile must come from the
    // source text itself being part of the key.
    const std::string edited = ShaderSources::Fragment("Unlit") + "\n// edited\n";
    EXPECT_EQ(Link("Probe", edited), ProgramBinaryCache::Source::Compiled);
    EXPECT_EQ(Link("Probe", edited), ProgramBinaryCache::Source::Cached);
    // The file now holds the edited program: the old sources compile again.
    EXPECT_EQ(Link(), ProgramBinaryCache::Source::Compiled);
}

TEST_F(ProgramBinaryCacheTest, AFolderThatCannotBeWrittenOnlyCostsTheCache) {
    // The data folder is a plain file: nothing can be made inside it.
    const fs::path blocked = folder / "blocked";
    Put(blocked.string(), {'x'});
    ProgramBinaryCache::SetDirectory(blocked.string());
    EXPECT_EQ(Link(), ProgramBinaryCache::Source::Compiled);
    // Compiling a second time shows that the first link stored nothing, yet both gave a usable
    // program.
    EXPECT_EQ(Link(), ProgramBinaryCache::Source::Compiled);
}

TEST_F(ProgramBinaryCacheTest, OnlyPlainNamesBecomeFilesInsideTheDataFolder) {
    EXPECT_FALSE(ProgramBinaryCache::PathFor("Lit").empty());
    for (const char* name : {"", "../Lit", "a/b", "..", "Lit\n", "/etc/passwd"}) {
        EXPECT_TRUE(ProgramBinaryCache::PathFor(name).empty()) << name;
        // Still compiled, just never cached.
        EXPECT_EQ(Link(name), ProgramBinaryCache::Source::Compiled) << name;
    }
    // An entry directly in the data folder, directories included, has that folder as its parent
    // and fails, so the loop passes only if the refused names left the folder empty.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        EXPECT_EQ(entry.path().parent_path(), folder / "program-cache") << entry.path();
}

// A renderer made on a later start draws from the cached programs exactly
// what the first one drew from compiled ones.
TEST_F(ProgramBinaryCacheTest, ARendererFromCachedProgramsDrawsTheSamePicture) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->SetPosition({0, 4, -8});
    // The target is the cube's centre, which therefore lands in the middle of the 540 x 960
    // picture, where the last check samples it.
    cam->transform()->LookAt({0, 1, 0});
    cam->AddComponent<Camera>()->backgroundColor = Color(0.2f, 0.3f, 0.4f);
    lit.SetColor(Color(0.9f, 0.4f, 0.1f));
    ground.SetColor(Color(0.2f, 0.7f, 0.3f));
    GameObject* plane = GameObject::Create("Ground");
    plane->transform()->SetLocalScale({4, 1, 4});
    plane->AddComponent<MeshFilter>()->SetMeshName("Plane");
    plane->AddComponent<MeshRenderer>()->SetSharedMaterial(&ground);
    GameObject* cube = GameObject::Create("Cube");
    cube->transform()->SetPosition({0, 1, 0});
    cube->AddComponent<MeshFilter>()->SetMeshName("Cube");
    cube->AddComponent<MeshRenderer>()->SetSharedMaterial(&lit);

    auto draw = [&] {
        // A new renderer has to obtain its programs again, from the compiler or the cache. Its
        // settings are made anew each time so that both pictures are drawn alike.
        Renderer::Uninstall();
        Renderer::Install(false);
        Renderer::Get()->SetAntiAliasing(0);
        Renderer::Get()->SetPresentEnabled(true);
        Frames(1);
        Read();
        return pixels;
    };
    const std::vector<uint8_t> compiled = draw();
    EXPECT_EQ(ProgramBinaryCache::cachedCount(), 0);
    EXPECT_GE(ProgramBinaryCache::compiledCount(), 3);  // Lit, Unlit, the blob shadow
    // Without the reset the compiles of the first drawing would still be counted in the second.
    ProgramBinaryCache::ResetCounts();
    const std::vector<uint8_t> cached = draw();
    EXPECT_EQ(ProgramBinaryCache::compiledCount(), 0);
    EXPECT_GE(ProgramBinaryCache::cachedCount(), 3);
    // The loop below indexes both pictures by the first one's size, so unequal sizes must stop the
    // test here.
    ASSERT_EQ(compiled.size(), cached.size());
    size_t differing = 0;
    for (size_t i = 0; i < compiled.size(); ++i) differing += compiled[i] != cached[i];
    EXPECT_EQ(differing, 0u) << "the picture changed";
    // And it is a picture: the cube's orange stands out in the middle.
    const Color middle = At({270, 480, 0});
    // Neither the background (0.2, 0.3, 0.4) nor the ground (0.2, 0.7, 0.3) has more red than
    // blue, so an undrawn cube fails this.
    EXPECT_GT(middle.r, middle.b + 0.3f) << middle;
}

}  // namespace
