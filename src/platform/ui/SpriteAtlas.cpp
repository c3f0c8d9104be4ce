/*
 * Packs images into pages and delays their painting until the pixels are wanted. Allocate hands
 * out a slot, Paint queues a job for it, and page() runs the queue and keeps the finished jobs, so
 * that ReleasePixels can drop the memory and a later page() can rebuild it. Two counters tell
 * users what changed: the page version for pixels, the layout version for page heights.
 */
#include "platform/ui/SpriteAtlas.h"

#include <algorithm>
#include <iterator>

namespace Pellmoor::Platform {

SpriteAtlas& SpriteAtlas::Get() {
    static SpriteAtlas atlas;
    return atlas;
}

int SpriteAtlas::NewPage(int width, int height, bool dedicated) {
    Page p;
    p.width = width;
    p.height = height;
    p.dedicated = dedicated;
    // May move the pages in memory, so a Page reference taken earlier must not be used afterwards.
    _pages.push_back(std::move(p));
    return static_cast<int>(_pages.size()) - 1;
}

SpriteAtlas::Slot SpriteAtlas::Allocate(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    const int w = width + 2 * kGutter;
    const int h = height + 2 * kGutter;
    Slot slot;
    // A side above 504 pixels, 512 with its gutters, gets an exact-size page that takes nothing
    // else.
    if (w > kPageSize / 2 || h > kPageSize / 2) {
        slot.page = NewPage(w, h, true);
        slot.x = kGutter;
        slot.y = kGutter;
        return slot;
    }
    for (int i = 0; i < pageCount(); ++i) {
        Page& p = _pages[static_cast<size_t>(i)];
        if (p.dedicated) continue;
        // The row is full: the next shelf starts below the tallest slot of this one.
        if (p.cursorX + w > p.width) {  // next shelf
            p.shelfY += p.shelfHeight;
            p.shelfHeight = 0;
            p.cursorX = 0;
        }
        while (p.shelfY + h > p.height && p.height < kPageSize) Grow(p);
        if (p.shelfY + h > p.height) continue;
        // The open shelf is the lowest on its page, so it can still get taller without running
        // into another.
        if (h > p.shelfHeight) {
            if (p.shelfY + h > p.height) continue;
            p.shelfHeight = h;
        }
        slot.page = i;
        slot.x = p.cursorX + kGutter;
        slot.y = p.shelfY + kGutter;
        p.cursorX += w;
        return slot;
    }
    int page = NewPage(kPageSize, std::min(kPageSize, kFirstPageHeight), false);
    Page& p = _pages[static_cast<size_t>(page)];
    while (h > p.height && p.height < kPageSize) Grow(p);
    p.shelfHeight = h;
    p.cursorX = w;
    slot.page = page;
    slot.x = kGutter;
    slot.y = kGutter;
    return slot;
}

void SpriteAtlas::Paint(const Slot& slot, int width, int height, Painter painter) {
    if (slot.page < 0 || slot.page >= pageCount() || !painter) return;
    Page& p = _pages[static_cast<size_t>(slot.page)];
    // The job looks its page up by index when it runs, because a reference could dangle once pages
    // are added. The stride is also read then.
    p.pending.push_back([this, slot, width, height, painter = std::move(painter)]() {
        Page& page = _pages[static_cast<size_t>(slot.page)];
        const int stride = page.width * 4;
        painter(page.pixels.data() + static_cast<size_t>(slot.y) * stride + static_cast<size_t>(slot.x) * 4, stride,
                width, height);
        // Extend the edge pixels into the gutter so filtering near the edge
        // reads the sprite's own border colour.
        uint8_t* base = page.pixels.data();
        auto px = [&](int x, int y) { return base + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4; };
        for (int y = slot.y; y < slot.y + height; ++y) {
            for (int g = 1; g <= kGutter; ++g) {
                std::copy_n(px(slot.x, y), 4, px(slot.x - g, y));
                std::copy_n(px(slot.x + width - 1, y), 4, px(slot.x + width - 1 + g, y));
            }
        }
        // Runs after the side gutters are filled, so copying whole widened rows fills the corners
        // too.
        for (int g = 1; g <= kGutter; ++g) {
            std::copy_n(px(slot.x - kGutter, slot.y), (width + 2 * kGutter) * 4, px(slot.x - kGutter, slot.y - g));
            std::copy_n(px(slot.x - kGutter, slot.y + height - 1), (width + 2 * kGutter) * 4,
                        px(slot.x - kGutter, slot.y + height - 1 + g));
        }
    });
}

// Only the height changes. With the width, and so the stride, unchanged, painted rows keep their
// offsets and the new rows start transparent. A page without pixels gets its new size when it is
// next painted.
void SpriteAtlas::Grow(Page& p) {
    p.height = std::min(kPageSize, p.height * 2);
    // Rows run top to bottom: the painted rows keep their place.
    if (!p.pixels.empty()) p.pixels.resize(static_cast<size_t>(p.width) * p.height * 4, 0);
    ++p.version;
    ++_layoutVersion;
}

int SpriteAtlas::pageWidth(int page) const {
    return page >= 0 && page < pageCount() ? _pages[static_cast<size_t>(page)].width : 0;
}

int SpriteAtlas::pageHeight(int page) const {
    return page >= 0 && page < pageCount() ? _pages[static_cast<size_t>(page)].height : 0;
}

const SpriteAtlas::Page& SpriteAtlas::page(int index) {
    Page& p = _pages[static_cast<size_t>(std::clamp(index, 0, pageCount() - 1))];
    // Replaying released jobs alone leaves the version as it is, since they give the same pixels;
    // new jobs raise it.
    if (!p.pending.empty() || (p.pixels.empty() && !p.painted.empty())) {
        if (p.pixels.empty()) {
            // Released after an upload: what was painted before is painted again.
            p.pixels.assign(static_cast<size_t>(p.width) * p.height * 4, 0);
            for (auto& fn : p.painted) fn();
        }
        auto work = std::move(p.pending);
        p.pending.clear();
        for (auto& fn : work) fn();
        if (!work.empty()) ++p.version;
        p.painted.insert(p.painted.end(), std::make_move_iterator(work.begin()), std::make_move_iterator(work.end()));
    }
    return p;
}

void SpriteAtlas::ReleasePixels(int index) {
    if (index < 0 || index >= pageCount()) return;
    Page& p = _pages[static_cast<size_t>(index)];
    // Pixels stay while jobs are waiting, and there is nothing to rebuild from until one has run.
    if (!p.pending.empty() || p.painted.empty()) return;
    std::vector<uint8_t>().swap(p.pixels);
}

int SpriteAtlas::pageVersion(int index) const {
    if (index < 0 || index >= pageCount()) return 0;
    const Page& p = _pages[static_cast<size_t>(index)];
    // Counts waiting jobs, so queued work shows before page() has painted it.
    return p.version + static_cast<int>(p.pending.size());
}

}  // namespace Pellmoor::Platform
