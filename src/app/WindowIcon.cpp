/*
 * Finds the icon in the content, decodes the PNG to pixels and hands them to the window.
 */
#include "app/WindowIcon.h"

#include <cstdint>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Window.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

bool WindowIcon::Apply(Window& window) {
    std::string path;
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    // An unresolved path skips the read, so both failures end in the same warning and a false
    // result.
    if (!Assets::ContentPath(kContentFile, path) || !PngCodec::Read(path, rgba, width, height)) {
        Log::Warning(std::string("the window icon ") + kContentFile + " could not be read; the window has none");
        return false;
    }
    return window.SetIcon(rgba, width, height);
}

}  // namespace Pellmoor::Splashfin
