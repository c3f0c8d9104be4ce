#include "platform/physics/BulletHeap.h"

#include <LinearMath/btAlignedAllocator.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#define SPLASHFIN_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define SPLASHFIN_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
// The leak checker looks for pointers in the heap it knows; blocks that only
// Bullet's objects in the slabs point to would look leaked.
#define SPLASHFIN_SCAN_FOR_POINTERS(p, n) __lsan_register_root_region(p, n)
#else
#define SPLASHFIN_POISON(p, n) ((void)(p), (void)(n))
#define SPLASHFIN_UNPOISON(p, n) ((void)(p), (void)(n))
#define SPLASHFIN_SCAN_FOR_POINTERS(p, n) ((void)(p), (void)(n))
#endif

namespace Pellmoor::Platform {

namespace {

// Blocks up to kLargest bytes come from slabs, in classes 16 bytes apart;
// larger ones (arrays, pools) and blocks that need more than 16-byte
// alignment come from malloc, laid out as Bullet's own allocator lays them
// out, so a block from before Install is freed correctly too.
constexpr size_t kGrain = 16;
constexpr size_t kLargest = 1024;
constexpr size_t kClasses = kLargest / kGrain;
constexpr size_t kSlab = size_t(64) << 10;
// Address space only: pages are backed when a slab is first used.
constexpr size_t kReserve = size_t(1) << 30;
constexpr size_t kSlabs = kReserve / kSlab;

struct Heap {
    std::mutex lock;
    unsigned char* base = nullptr;
    size_t slabsUsed = 0;
    void* freeList[kClasses] = {};
    unsigned char* carve[kClasses] = {};  // the rest of the class's newest slab
    unsigned char* carveEnd[kClasses] = {};
    unsigned char slabClass[kSlabs] = {};
};

Heap& TheHeap() {
    // Never destroyed: Bullet objects may be freed during program exit.
    static Heap* heap = new Heap();
    return *heap;
}

void* MallocAligned(size_t size, int alignment) {
    const size_t align = alignment > int(sizeof(void*)) ? size_t(alignment) : sizeof(void*);
    void* real = std::malloc(size + sizeof(void*) + align - 1);
    if (!real) return nullptr;
    const uintptr_t start = reinterpret_cast<uintptr_t>(real) + sizeof(void*);
    void** block = reinterpret_cast<void**>((start + align - 1) & ~(uintptr_t(align) - 1));
    block[-1] = real;
    return block;
}

void FreeAligned(void* block) { std::free(static_cast<void**>(block)[-1]); }

bool InSlabs(const Heap& h, const void* p) {
    const auto* b = static_cast<const unsigned char*>(p);
    return h.base && b >= h.base && b < h.base + kReserve;
}

void* AllocateHook(size_t size, int alignment) { return BulletHeap::Allocate(size, alignment); }
void FreeHook(void* block) { BulletHeap::Free(block); }

}  // namespace

void BulletHeap::Install() {
    Heap& h = TheHeap();
    {
        std::lock_guard<std::mutex> guard(h.lock);
        if (!h.base) {
            void* region = ::mmap(nullptr, kReserve, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                                  -1, 0);
            // Without the region every block simply comes from malloc.
            h.base = region == MAP_FAILED ? nullptr : static_cast<unsigned char*>(region);
            // The slabs fill the range from its start, so large pages cost at
            // most one partly used page and spare the walks most of their
            // address-translation misses (a hint; refused, nothing changes).
            if (h.base) ::madvise(h.base, kReserve, MADV_HUGEPAGE);
        }
    }
    btAlignedAllocSetCustomAligned(AllocateHook, FreeHook);
}

void* BulletHeap::Allocate(size_t size, int alignment) {
    Heap& h = TheHeap();
    if (size == 0) size = 1;
    if (!h.base || size > kLargest || alignment > int(kGrain)) return MallocAligned(size, alignment);
    const size_t cls = (size + kGrain - 1) / kGrain - 1;
    const size_t bytes = (cls + 1) * kGrain;
    std::lock_guard<std::mutex> guard(h.lock);
    if (void* block = h.freeList[cls]) {
        SPLASHFIN_UNPOISON(block, bytes);
        h.freeList[cls] = *static_cast<void**>(block);
        return block;
    }
    if (h.carve[cls] + bytes > h.carveEnd[cls]) {
        if (h.slabsUsed == kSlabs) return MallocAligned(size, alignment);
        h.slabClass[h.slabsUsed] = static_cast<unsigned char>(cls);
        h.carve[cls] = h.base + h.slabsUsed * kSlab;
        h.carveEnd[cls] = h.carve[cls] + kSlab;
        ++h.slabsUsed;
        SPLASHFIN_SCAN_FOR_POINTERS(h.carve[cls], kSlab);
        SPLASHFIN_POISON(h.carve[cls], kSlab);
    }
    void* block = h.carve[cls];
    h.carve[cls] += bytes;
    SPLASHFIN_UNPOISON(block, bytes);
    return block;
}

void BulletHeap::Free(void* block) {
    if (!block) return;
    Heap& h = TheHeap();
    if (!InSlabs(h, block)) {
        FreeAligned(block);
        return;
    }
    std::lock_guard<std::mutex> guard(h.lock);
    const size_t slab = size_t(static_cast<unsigned char*>(block) - h.base) / kSlab;
    const size_t cls = h.slabClass[slab];
    *static_cast<void**>(block) = h.freeList[cls];
    h.freeList[cls] = block;
    SPLASHFIN_POISON(static_cast<unsigned char*>(block) + sizeof(void*), (cls + 1) * kGrain - sizeof(void*));
}

size_t BulletHeap::slabBytes() {
    Heap& h = TheHeap();
    std::lock_guard<std::mutex> guard(h.lock);
    return h.slabsUsed * kSlab;
}

}  // namespace Pellmoor::Platform
