#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace Pellmoor::Platform {

// The pages sprites live in: CPU images in RGBA with premultiplied alpha,
// uploaded by the UI renderer. Rows run top to bottom. Room is handed out
// shelf by shelf with a gutter around each sprite (so filtering and mip maps
// do not bleed); an image too large for a shared page gets a page of its own.
// Procedural sprites are painted only when a page's pixels are first asked
// for, so headless runs never paint. A shared page starts a quarter of its
// full height and doubles as its shelves fill (the game's own sprites fill
// about a third of one): rows stay where they are, and the texture
// coordinates follow the page's current height.
class SpriteAtlas {
public:
    using Painter = std::function<void(uint8_t* rgba, int stride, int width, int height)>;

    struct Page {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> pixels;  // RGBA, premultiplied, painted on demand
        int version = 0;              // grows whenever the pixels change
        int shelfY = 0;
        int shelfHeight = 0;
        int cursorX = 0;
        bool dedicated = false;
        std::vector<std::function<void()>> pending;
        std::vector<std::function<void()>> painted;  // run already; kept to paint a released page again
    };
    struct Slot {
        int page = -1;
        int x = 0;  // pixel position of the image (inside the gutter)
        int y = 0;
    };

    static constexpr int kPageSize = 1024;
    static constexpr int kGutter = 4;
    static constexpr int kFirstPageHeight = kPageSize / 4;

    static SpriteAtlas& Get();

    // Room for an image of w x h pixels (the gutter is added around it).
    Slot Allocate(int width, int height);
    // Paints into a slot once the page's pixels are needed.
    void Paint(const Slot& slot, int width, int height, Painter painter);

    int pageCount() const { return static_cast<int>(_pages.size()); }
    int pageWidth(int page) const;
    int pageHeight(int page) const;
    // The page with every pending painter run (and, when its pixels were
    // released, every earlier one again).
    const Page& page(int index);
    // Frees a page's pixels once its texture holds them; the next page()
    // paints them again. Nothing pending, nothing painted: nothing to free.
    void ReleasePixels(int index);
    int pageVersion(int index) const;
    // Grows whenever a page does: texture coordinates taken before are stale.
    int layoutVersion() const { return _layoutVersion; }

private:
    SpriteAtlas() = default;
    int NewPage(int width, int height, bool dedicated);
    void Grow(Page& p);
    std::vector<Page> _pages;
    int _layoutVersion = 0;
};

}  // namespace Pellmoor::Platform
