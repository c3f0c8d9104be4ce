#pragma once
// Where Bullet's memory comes from. Internal to the physics folder.
//
// Bullet allocates every tree node, broadphase proxy, collision object and
// shape on its own. From the general heap they land among the scene's
// objects, so in a large arena the step's walks over the tree and the pairs
// miss the cache on nearly every node. The heap keeps Bullet's small blocks
// in slabs of their own, one size class per slab: the nodes of the tree sit
// next to each other, and so do the proxies and the objects.
#include <cstddef>

namespace Pellmoor::Platform {

class BulletHeap {
public:
    // Routes Bullet's allocations here; call before the first Bullet world
    // is made (blocks from before are still freed the way Bullet made them).
    static void Install();
    static void* Allocate(size_t size, int alignment);
    static void Free(void* block);
    // Bytes of the slabs handed out so far (each slab stays with its size
    // class for the life of the program and is reused there).
    static size_t slabBytes();
};

}  // namespace Pellmoor::Platform
