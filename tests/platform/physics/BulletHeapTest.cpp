#include "platform/physics/BulletHeap.h"

#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

using namespace Pellmoor::Platform;

namespace {
bool Aligned(const void* p, size_t a) { return reinterpret_cast<uintptr_t>(p) % a == 0; }
}  // namespace

// Blocks of every size Bullet asks for, small (slabs) and large (malloc),
// with its alignments: aligned, apart from each other, kept intact while in
// use, and the freed small ones given out again.
TEST(BulletHeapTest, BlocksAreAlignedApartAndReused) {
    PhysicsWorld::Get();  // installs the heap
    struct Case {
        size_t size;
        int alignment;
    };
    const Case cases[] = {{1, 16}, {8, 16}, {16, 16}, {17, 16}, {48, 16}, {100, 4}, {640, 16},
                          {1024, 16}, {1025, 16}, {4096, 16}, {64, 64}, {200, 128}, {100000, 16}};
    std::vector<std::pair<unsigned char*, Case>> live;
    for (int round = 0; round < 3; ++round)
        for (const Case& c : cases) {
            auto* p = static_cast<unsigned char*>(btAlignedAlloc(c.size, c.alignment));
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(Aligned(p, size_t(c.alignment))) << c.size << " " << c.alignment;
            std::memset(p, 0x5a + round, c.size);
            live.push_back({p, c});
        }
    for (size_t i = 0; i < live.size(); ++i) {
        const auto& [p, c] = live[i];
        for (size_t j = 0; j < live.size(); ++j)
            if (i != j) {
                const auto& [q, d] = live[j];
                EXPECT_TRUE(p + c.size <= q || q + d.size <= p) << "blocks overlap";
            }
        const unsigned char fill = static_cast<unsigned char>(0x5a + i / std::size(cases));
        EXPECT_EQ(p[0], fill);
        EXPECT_EQ(p[c.size - 1], fill);
    }
    std::set<void*> freed;
    for (const auto& [p, c] : live) {
        if (c.size <= 1024 && c.alignment <= 16) freed.insert(p);
        btAlignedFree(p);
    }
    // The next small blocks come from the ones just freed, not new memory.
    const size_t before = BulletHeap::slabBytes();
    for (int i = 0; i < 3; ++i) {
        void* p = btAlignedAlloc(48, 16);
        EXPECT_EQ(freed.count(p), 1u);
        btAlignedFree(p);
    }
    EXPECT_EQ(BulletHeap::slabBytes(), before);
    btAlignedFree(nullptr);
}
