/*
 * Keeps the process-wide store in one function-local static slot shared by all calls of Current
 * and SetCurrent, and fills an empty slot with an in-memory store on demand.
 */
#include "platform/storage/KeyValueStore.h"

#include "platform/storage/MemoryKeyValueStore.h"

namespace Pellmoor::Platform {

namespace {
std::shared_ptr<KeyValueStore>& CurrentSlot() {
    static std::shared_ptr<KeyValueStore> store;
    return store;
}
} // namespace

KeyValueStore& KeyValueStore::Current() {
    auto& store = CurrentSlot();
    if (!store) store = std::make_shared<MemoryKeyValueStore>();
    return *store;
}

void KeyValueStore::SetCurrent(std::shared_ptr<KeyValueStore> store) { CurrentSlot() = std::move(store); }

} // namespace Pellmoor::Platform
