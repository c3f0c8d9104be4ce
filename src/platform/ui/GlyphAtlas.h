#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/ui/Font.h"

namespace Pellmoor::Platform {

// The dynamic glyph atlas: distance-field glyphs (one channel) packed into
// pages on first use, at one raster size for every font size (the shader
// scales them and draws outline, shadow and bold from the same glyph).
//
// When no page has room a new page is added, up to maxPages; after that the
// page used longest ago (not in the current frame) is cleared and reused.
// Only when every page is in use in the current frame does a glyph go
// undrawn (logged once) — it never fails harder than that.
class GlyphAtlas {
public:
    static constexpr int kRasterSize = 40;  // pixels per em in the atlas
    static constexpr int kSpread = 6;       // distance range, pixels on each side of the outline

    struct Entry {
        bool empty = true;  // nothing to draw
        int page = -1;
        int x = 0, y = 0, width = 0, height = 0;  // in the page, rows top to bottom
        int left = 0, top = 0;                    // raster pixels from the pen and the baseline
    };
    struct Page {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> pixels;
        int version = 0;
        int64_t lastUsedFrame = -1;
        int shelfY = 0, shelfHeight = 0, cursorX = 0;
        int generation = 0;
    };

    static GlyphAtlas& Get();

    // The glyph's place, rendering it if needed; null when it cannot be
    // placed this frame.
    const Entry* Find(const GlyphKey& key);

    int pageCount() const { return static_cast<int>(_pages.size()); }
    const Page& page(int index) const { return _pages[static_cast<size_t>(index)]; }
    int maxPages() const { return _maxPages; }
    size_t glyphCount() const { return _entries.size(); }
    int evictions() const { return _evictions; }

    // Page size and page limit (tests use small pages); clears the atlas.
    void Configure(int pageSize, int maxPages);
    void Clear();

private:
    GlyphAtlas() = default;
    bool Place(int width, int height, int& page, int& x, int& y);
    bool PlaceIn(int pageIndex, int width, int height, int& x, int& y);
    int EvictablePage() const;

    int _pageSize = 1024;
    int _maxPages = 4;
    std::vector<Page> _pages;
    std::unordered_map<uint64_t, Entry> _entries;
    int _evictions = 0;
    bool _reportedFull = false;
};

}  // namespace Pellmoor::Platform
