/*
 * Packs distance-field glyphs into page bitmaps on first request and remembers where each one
 * went. Find returns a stored entry, or measures the glyph, reserves a slot through Place, renders
 * it and copies its rows in. Place tries the existing pages, then a new page, then the page
 * EvictablePage picks. The frame stamps Find writes are what keep a page in current use from being
 * emptied.
 */
#include "platform/ui/GlyphAtlas.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace Pellmoor::Platform {

namespace {
// Empty pixels to the right of and below each glyph, so linear filtering at its edge does not
// blend in a neighbour.
constexpr int kPadding = 1;
}

GlyphAtlas& GlyphAtlas::Get() {
    static GlyphAtlas atlas;
    return atlas;
}

void GlyphAtlas::Configure(int pageSize, int maxPages) {
    _pageSize = std::clamp(pageSize, 64, 4096);
    _maxPages = std::clamp(maxPages, 1, 64);
    Clear();
}

void GlyphAtlas::Clear() {
    _pages.clear();
    _entries.clear();
    _evictions = 0;
    _reportedFull = false;
}

bool GlyphAtlas::PlaceIn(int pageIndex, int width, int height, int& x, int& y) {
    Page& p = _pages[static_cast<size_t>(pageIndex)];
    const int w = width + kPadding, h = height + kPadding;
    if (w > p.width || h > p.height) return false;
    // Closes a full shelf and opens the next one below it. On a 64-pixel page, glyphs 20 wide take
    // 21 each: three end at 63 and the fourth starts a new shelf.
    if (p.cursorX + w > p.width) {
        p.shelfY += p.shelfHeight;
        p.shelfHeight = 0;
        p.cursorX = 0;
    }
    if (p.shelfY + std::max(h, p.shelfHeight) > p.height) return false;
    p.shelfHeight = std::max(p.shelfHeight, h);
    x = p.cursorX;
    y = p.shelfY;
    p.cursorX += w;
    return true;
}

int GlyphAtlas::EvictablePage() const {
    const int64_t now = Time::frameCount();
    int best = -1;
    for (int i = 0; i < pageCount(); ++i) {
        const Page& p = _pages[static_cast<size_t>(i)];
        // Entries handed out this frame still point into such a page, so it must keep its pixels.
        if (p.lastUsedFrame >= now) continue;
        if (best < 0 || p.lastUsedFrame < _pages[static_cast<size_t>(best)].lastUsedFrame) best = i;
    }
    return best;
}

bool GlyphAtlas::Place(int width, int height, int& page, int& x, int& y) {
    // Checked first, so an oversized glyph cannot evict a page that would not hold it anyway.
    if (width + kPadding > _pageSize || height + kPadding > _pageSize) return false;
    for (int i = 0; i < pageCount(); ++i)
        if (PlaceIn(i, width, height, x, y)) {
            page = i;
            return true;
        }
    if (pageCount() < _maxPages) {
        Page p;
        p.width = p.height = _pageSize;
        p.pixels.assign(static_cast<size_t>(_pageSize) * _pageSize, 0);
        _pages.push_back(std::move(p));
        page = pageCount() - 1;
        return PlaceIn(page, width, height, x, y);
    }
    int victim = EvictablePage();
    if (victim < 0) return false;
    // Forget every glyph of the page and start it empty.
    for (auto it = _entries.begin(); it != _entries.end();)
        it = it->second.page == victim ? _entries.erase(it) : std::next(it);
    Page& p = _pages[static_cast<size_t>(victim)];
    std::fill(p.pixels.begin(), p.pixels.end(), uint8_t{0});
    p.shelfY = p.shelfHeight = p.cursorX = 0;
    // version also rises with each glyph copied in; generation rises only here, when the page's
    // placements are dropped.
    ++p.version;
    ++p.generation;
    ++_evictions;
    page = victim;
    return PlaceIn(page, width, height, x, y);
}

const GlyphAtlas::Entry* GlyphAtlas::Find(const GlyphKey& key) {
    const int64_t now = Time::frameCount();
    if (auto it = _entries.find(key.Packed()); it != _entries.end()) {
        if (it->second.page >= 0) _pages[static_cast<size_t>(it->second.page)].lastUsedFrame = now;
        return &it->second;
    }
    Entry e;
    Font& font = Font::Get();
    int width = 0, height = 0;
    // The empty entry is stored too, so a space is not measured again on the next lookup.
    if (!font.SdfSize(key, kRasterSize, kSpread, width, height) || width <= 0 || height <= 0)
        return &(_entries[key.Packed()] = e);
    // Room first, so a full atlas costs no rendering.
    int page = -1, x = 0, y = 0;
    if (!Place(width, height, page, x, y)) {
        if (!_reportedFull) {
            _reportedFull = true;
            Log::Error("GlyphAtlas: every page is in use this frame; some glyphs are not drawn");
        }
        // Nothing is stored for the key, so a later Find tries again and succeeds once some page
        // has gone a frame unused.
        return nullptr;
    }
    SdfBitmap bmp;
    // The slot was reserved from SdfSize; a bitmap of another size could overwrite neighbouring
    // glyphs.
    if (!font.RenderSdf(key, kRasterSize, kSpread, bmp) || bmp.width != width || bmp.height != height)
        return &(_entries[key.Packed()] = e);
    Page& p = _pages[static_cast<size_t>(page)];
    for (int row = 0; row < bmp.height; ++row)
        std::copy_n(bmp.pixels.data() + static_cast<size_t>(row) * bmp.width, bmp.width,
                    p.pixels.data() + static_cast<size_t>(y + row) * p.width + x);
    ++p.version;
    p.lastUsedFrame = now;
    e.empty = false;
    e.page = page;
    e.x = x;
    e.y = y;
    e.width = bmp.width;
    e.height = bmp.height;
    e.left = bmp.left;
    e.top = bmp.top;
    // unordered_map keeps element addresses through a rehash, so the pointer holds until the
    // glyph's page is evicted or the atlas is cleared.
    return &(_entries[key.Packed()] = e);
}

}  // namespace Pellmoor::Platform
