/*
 * Links OpenGL programs and keeps the driver's binary for each on disk, so that later starts can
 * skip compiling. Link first tries FromCache, which gets a checked file from Read and offers it to
 * the driver; if that yields nothing, it compiles the sources and passes the new binary to Write.
 * A stored file is used only if its checksum, driver hash and source hash all match. SetDirectory
 * must be called before Link for the cache to take part, and Link needs a current GL context. The
 * directory and the counters are shared by the whole process.
 */
#include "platform/render/ProgramBinaryCache.h"

#include <epoxy/gl.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/PhaseTimes.h"
#include "platform/render/Window.h"

namespace Pellmoor::Platform {

namespace fs = std::filesystem;

namespace {
// Has no terminating zero, so it is compared by length with memcmp. A change to Header's layout
// needs a new value here, or older files would be read with the wrong fields.
constexpr char kMagic[8] = {'S', 'F', 'P', 'R', 'O', 'G', '0', '1'};
constexpr const char* kFolder = "program-cache";
// No program of ours comes near this; a length field beyond it is damage.
constexpr uint32_t kMaxBinaryBytes = 64u << 20;

// Precedes the binary in each file. The fields add up to 8 + 3 * 8 + 2 * 4 = 40 bytes without
// padding, in the machine's own byte order. The checksum covers only the bytes after the header.
struct Header {
    char magic[8];
    uint64_t driverHash;
    uint64_t sourceHash;
    uint64_t checksum;
    uint32_t format;
    uint32_t length;
};
static_assert(sizeof(Header) == 40, "the header is written as it lies in memory");

// A static inside a function is built on first use, so the directory can be set no matter in which
// order other globals are initialised.
std::string& Directory() {
    static std::string directory;
    return directory;
}
int g_cached = 0, g_compiled = 0;
bool g_writeFailureReported = false;

// Keeps the name to a single plain file name. "ui/text" or "a.b" fails, and such a program is then
// compiled without being cached.
bool PlainWord(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

uint64_t Checksum(const std::vector<uint8_t>& bytes) {
    return ProgramBinaryCache::Hash(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Returns 0 after logging when the source doesn't compile; otherwise the caller owns the shader
// and must delete it.
GLuint CompileStage(GLenum stage, const std::string& source, const std::string& name) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zero-filled and offered one byte short, so the text stays terminated; a longer log is
        // cut off.
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
        Log::Error("renderer: shader '" + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   ") does not compile: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// The driver can hand binaries out and take them back.
bool DriverKeepsBinaries() {
    // Program binaries are core from OpenGL 4.1; older contexts need the extension.
    if (epoxy_gl_version() < 41 && !epoxy_has_gl_extension("GL_ARB_get_program_binary")) return false;
    // A driver may have the functions and still offer no format, in which case there is nothing to
    // store.
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}

}  // namespace

// Needs a current context. The line breaks keep the three strings apart, and a change in any of
// them makes stored files stale.
std::string ProgramBinaryCache::DriverIdentity() {
    auto text = [](GLenum what) {
        const GLubyte* s = glGetString(what);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
    };
    return text(GL_VENDOR) + "\n" + text(GL_RENDERER) + "\n" + text(GL_VERSION);
}

namespace {

// Returns 0 whenever the program has to be compiled. A missing file is not logged, as that is
// normal on a first start.
GLuint FromCache(const std::string& name, const std::string& driver, uint64_t sourceHash) {
    ProgramBinaryCache::Binary binary;
    switch (ProgramBinaryCache::Read(name, driver, sourceHash, binary)) {
        case ProgramBinaryCache::Lookup::Hit: break;
        case ProgramBinaryCache::Lookup::Missing: return 0;
        case ProgramBinaryCache::Lookup::Stale:
            Log::Info("renderer: the cached program '" + name + "' is from another driver or other shaders; compiling it");
            return 0;
        case ProgramBinaryCache::Lookup::Corrupt:
            Log::Warning("renderer: the cached program '" + name + "' is damaged; compiling it");
            return 0;
    }
    GLuint program = glCreateProgram();
    // Even an intact file from the same driver may be turned down, so the link status decides,
    // just as after a normal link.
    glProgramBinary(program, binary.format, binary.bytes.data(), static_cast<GLsizei>(binary.bytes.size()));
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Info("renderer: the driver refused the cached program '" + name + "'; compiling it");
        glDeleteProgram(program);
        // A refused binary may leave an error flag (an unknown format); it is
        // handled here and must not be taken for a later call's.
        for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
        }
        return 0;
    }
    return program;
}
}  // namespace

void ProgramBinaryCache::SetDirectory(const std::string& dataFolder) { Directory() = dataFolder; }

const std::string& ProgramBinaryCache::directory() { return Directory(); }

// An empty result means "don't cache": Read turns it into Missing and Write into false. With the
// directory "data", the program "sky" maps to data/program-cache/sky.bin.
std::string ProgramBinaryCache::PathFor(std::string_view program) {
    if (Directory().empty() || !PlainWord(program)) return {};
    return (fs::path(Directory()) / kFolder / (std::string(program) + ".bin")).string();
}

// FNV-1a: xor a byte in, then multiply, wrapping at 64 bits. Passing an earlier result as the seed
// continues that hash, which Link uses to cover two texts. Stored files depend on this function,
// so changing it invalidates them.
uint64_t ProgramBinaryCache::Hash(std::string_view bytes, uint64_t seed) {
    uint64_t h = seed;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

ProgramBinaryCache::Lookup ProgramBinaryCache::Read(std::string_view program, std::string_view driver,
                                                    uint64_t sourceHash, Binary& out) {
    const std::string path = PathFor(program);
    if (path.empty()) return Lookup::Missing;
    std::ifstream in(path, std::ios::binary);
    if (!in) return Lookup::Missing;
    Header header{};
    // A file shorter than the header, even an empty one, counts as damaged rather than missing.
    if (!in.read(reinterpret_cast<char*>(&header), sizeof(header))) return Lookup::Corrupt;
    if (std::memcmp(header.magic, kMagic, sizeof(kMagic)) != 0) return Lookup::Corrupt;
    // Checked before the resize below, so that a damaged length cannot ask for more than 64 MiB.
    if (header.length == 0 || header.length > kMaxBinaryBytes) return Lookup::Corrupt;
    Binary binary;
    binary.format = header.format;
    binary.bytes.resize(header.length);
    if (!in.read(reinterpret_cast<char*>(binary.bytes.data()), header.length)) return Lookup::Corrupt;
    // Trailing bytes mean the file is not what its header says.
    if (in.peek() != std::char_traits<char>::eof()) return Lookup::Corrupt;
    // Comes before the hash comparison, so a file with damaged contents is reported as Corrupt
    // even if it is also out of date.
    if (Checksum(binary.bytes) != header.checksum) return Lookup::Corrupt;
    if (header.driverHash != Hash(driver) || header.sourceHash != sourceHash) return Lookup::Stale;
    // The only place where out is written; every other result leaves it untouched.
    out = std::move(binary);
    return Lookup::Hit;
}

bool ProgramBinaryCache::Write(std::string_view program, std::string_view driver, uint64_t sourceHash,
                               const Binary& binary) {
    const std::string path = PathFor(program);
    if (path.empty() || binary.bytes.empty() || binary.bytes.size() > kMaxBinaryBytes) return false;
    // Shared exit for failures: removes the temporary file if there is one, warns once per process
    // and returns false. An empty temp means that no file was created yet.
    auto fail = [&](const std::string& why, const std::string& temp) {
        if (!temp.empty()) {
            std::error_code ignored;
            fs::remove(temp, ignored);
        }
        if (!g_writeFailureReported) {
            g_writeFailureReported = true;
            Log::Warning("renderer: compiled programs cannot be kept in " + fs::path(path).parent_path().string() +
                         " (" + why + "); every start compiles them");
        }
        return false;
    };
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (ec) return fail(ec.message(), "");
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof(kMagic));
    header.driverHash = Hash(driver);
    header.sourceHash = sourceHash;
    header.checksum = Checksum(binary.bytes);
    header.format = binary.format;
    header.length = static_cast<uint32_t>(binary.bytes.size());

    // Lies in the same folder as the target, so the rename stays within one file system. The
    // process id keeps two running copies from writing to the same temporary file.
    const std::string temp = path + ".tmp" + std::to_string(getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(std::strerror(errno), "");
    // write may take fewer bytes than offered, so the loop goes on from where it stopped. An
    // interrupted call is repeated, and a result of 0 counts as failure, which prevents an endless
    // loop.
    auto writeAll = [fd](const void* data, size_t size) {
        const char* p = static_cast<const char*>(data);
        while (size > 0) {
            const ssize_t n = ::write(fd, p, size);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            p += n;
            size -= static_cast<size_t>(n);
        }
        return true;
    };
    // Not synced before the rename: a file torn by a power cut fails its
    // length or checksum and is compiled and written again, which is all a
    // sync would have bought, at a cost on every first start.
    const bool written = writeAll(&header, sizeof(header)) && writeAll(binary.bytes.data(), binary.bytes.size());
    // Saved at once, because close may overwrite errno.
    const int writeErrno = errno;
    // close stands first so that the descriptor is released even after a failed write. It can also
    // report a write error of its own, in which case its errno is the one logged.
    if (::close(fd) != 0 || !written) return fail(std::strerror(written ? errno : writeErrno), temp);
    // Replaces an existing file in one step, so a reader finds either the old file or the new one,
    // never half of each.
    fs::rename(temp, path, ec);
    if (ec) return fail(ec.message(), temp);
    return true;
}

// Returns a program that the caller owns, or 0 after logging the error. source may be null and is
// set only on success.
uint32_t ProgramBinaryCache::Link(const std::string& name, const std::string& vertex, const std::string& fragment,
                                  Source* source) {
    PhaseTimes::Scope timing("shader compilation");
    // Asked once a context: whether the driver keeps binaries, and who it is.
    static uint32_t askedContext = 0;
    static bool keepsBinaries = false;
    static std::string driver;
    const uint32_t context = Window::contextGeneration();
    // Another context may belong to another driver, so the answers are renewed when the generation
    // changes. A generation of 0 counts as not asked yet and is queried on each call.
    if (askedContext == 0 || askedContext != context) {
        askedContext = context;
        keepsBinaries = DriverKeepsBinaries();
        driver = ProgramBinaryCache::DriverIdentity();
    }
    const bool useCache = keepsBinaries && !PathFor(name).empty();
    // Chains the two texts into one value, so an edit to either shader makes the stored binary
    // stale.
    const uint64_t sourceHash = Hash(fragment, Hash(vertex));
    if (useCache)
        if (GLuint cached = FromCache(name, driver, sourceHash)) {
            ++g_cached;
            if (source) *source = Source::Cached;
            return cached;
        }

    GLuint v = CompileStage(GL_VERTEX_SHADER, vertex, name);
    // The fragment stage is skipped once the vertex stage has failed, so v is the only shader that
    // may be left to delete.
    GLuint f = v ? CompileStage(GL_FRAGMENT_SHADER, fragment, name) : 0;
    if (!v || !f) {
        if (v) glDeleteShader(v);
        return 0;
    }
    GLuint program = glCreateProgram();
    // The hint takes effect at the next link, so it has to be set before glLinkProgram.
    if (useCache) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    // A shader that is still attached would only be marked for deletion and live as long as the
    // program; detaching lets it go at once.
    glDetachShader(program, v);
    glDetachShader(program, f);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof(log) - 1, nullptr, log);
        Log::Error("renderer: shader '" + name + "' does not link: " + log);
        glDeleteProgram(program);
        return 0;
    }
    ++g_compiled;
    if (source) *source = Source::Compiled;
    if (useCache) {
        GLint length = 0;
        glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
        if (length > 0) {
            Binary binary;
            binary.bytes.resize(static_cast<size_t>(length));
            GLenum format = 0;
            GLsizei got = 0;
            glGetProgramBinary(program, length, &got, &format, binary.bytes.data());
            if (got > 0) {
                // Trims the buffer to what the driver really delivered, since the size and
                // checksum in the file are taken from this vector.
                binary.bytes.resize(static_cast<size_t>(got));
                binary.format = format;
                // The result isn't needed: the program works either way, and Write gives its own
                // warning.
                Write(name, driver, sourceHash, binary);
            }
        }
    }
    return program;
}

// Both counters cover successful links since the last ResetCounts; a failed link appears in
// neither.
int ProgramBinaryCache::cachedCount() { return g_cached; }
int ProgramBinaryCache::compiledCount() { return g_compiled; }
void ProgramBinaryCache::ResetCounts() { g_cached = g_compiled = 0; }

}  // namespace Pellmoor::Platform
