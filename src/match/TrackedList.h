#pragma once
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/scene/Object.h"

namespace Pellmoor::Splashfin {

// A list of interface pointers held by a settings asset, which outlives the
// scene its entries live in. An entry that is also an engine object is
// tracked through the object's control block, so once the object is gone the
// entry reads as absent instead of dangling.
template <class I>
class TrackedList {
public:
    // Appends; with `unique`, nothing happens when the entry is already there.
    void Add(I* item, bool unique) {
        if (!item) return;
        DropDead();
        if (unique && Contains(item)) return;
        Entry e;
        e.item = item;
        if (auto* object = dynamic_cast<Platform::Object*>(item)) {
            e.control = object->Control();
            e.tracked = true;
        }
        _entries.push_back(std::move(e));
    }
    // Removes the first entry for `item`, if any.
    void Remove(I* item) {
        auto it = std::find_if(_entries.begin(), _entries.end(), [item](const Entry& e) { return e.item == item; });
        if (it != _entries.end()) _entries.erase(it);
    }
    bool Contains(I* item) const {
        return std::any_of(_entries.begin(), _entries.end(),
                           [item](const Entry& e) { return e.item == item && e.Alive(); });
    }
    void Clear() { _entries.clear(); }
    size_t Count() const {
        return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.Alive(); }));
    }
    // The live entries, in order. A snapshot: callees may change the list.
    std::vector<I*> Snapshot() const {
        std::vector<I*> out;
        out.reserve(_entries.size());
        for (const Entry& e : _entries)
            if (e.Alive()) out.push_back(e.item);
        return out;
    }

private:
    struct Entry {
        I* item = nullptr;
        std::weak_ptr<Platform::ObjectControl> control;
        bool tracked = false;
        bool Alive() const {
            if (!tracked) return item != nullptr;
            auto c = control.lock();
            return c && c->target;
        }
    };
    void DropDead() {
        _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.Alive(); }),
                       _entries.end());
    }
    std::vector<Entry> _entries;
};

}  // namespace Pellmoor::Splashfin
