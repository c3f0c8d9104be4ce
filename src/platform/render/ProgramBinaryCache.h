#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Pellmoor::Platform {

// Linked GL programs kept on disk between runs, so that a second start skips
// compiling and linking GLSL (with a software rasterizer, the biggest share
// of the time to the first frame).
//
// One file a program, "<data folder>/program-cache/<program>.bin": a header
// (magic, the driver's identity, the hash of the program's GLSL, the binary's
// format, length and checksum) and the driver's binary. A file is used only
// when the driver (GL_VENDOR, GL_RENDERER, GL_VERSION) and the sources are
// those it was made with, its checksum holds and the driver accepts it;
// anything else (an old driver, edited shaders, a truncated or damaged file)
// compiles the program as if there were no cache and writes the file anew.
// Files are written to a temporary name and renamed, so a crash mid-write
// leaves the old file or none; a file torn anyway (a power cut before the
// disk caught up) fails its checks and is rebuilt.
//
// Off (every program compiled) until a directory is set, and when the driver
// offers no binary format.
class ProgramBinaryCache {
public:
    // The data folder the cache lives in; empty turns the cache off.
    static void SetDirectory(const std::string& dataFolder);
    static const std::string& directory();
    // Where a program's binary is kept; empty when the cache is off or the
    // name is not a plain word (letters, digits, '_', '-').
    static std::string PathFor(std::string_view program);

    // What reading a program's file found.
    enum class Lookup { Hit, Missing, Stale, Corrupt };
    struct Binary {
        uint32_t format = 0;
        std::vector<uint8_t> bytes;
    };
    // Reads a program's binary; Hit only when the file was made for this
    // driver and these sources and is whole.
    static Lookup Read(std::string_view program, std::string_view driver, uint64_t sourceHash, Binary& out);
    // Writes a program's binary (temporary file, then rename); false (logged
    // once a run) when it cannot be written.
    static bool Write(std::string_view program, std::string_view driver, uint64_t sourceHash, const Binary& binary);

    // Who made the current context's binaries: GL_VENDOR, GL_RENDERER and
    // GL_VERSION, a line each. Needs a current GL context.
    static std::string DriverIdentity();
    // 64-bit FNV-1a: what the cache keys and checks with.
    static uint64_t Hash(std::string_view bytes, uint64_t seed = 14695981039346656037ull);

    // How the last Link made its program (tests and --timings read it).
    enum class Source { Compiled, Cached };
    // Compiles and links a program from GLSL, or takes it from the cache when
    // the cache holds a binary for these sources that the current driver
    // accepts; a compiled program is then stored for next time. 0 (logged)
    // when the sources do not compile or link. Needs a current GL context.
    static uint32_t Link(const std::string& program, const std::string& vertex, const std::string& fragment,
                         Source* source = nullptr);
    // Counts of programs taken from the cache and compiled, since the last reset.
    static int cachedCount();
    static int compiledCount();
    static void ResetCounts();
};

}  // namespace Pellmoor::Platform
