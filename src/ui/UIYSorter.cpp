#include "ui/UIYSorter.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void UIYSorter::Reflect(TypeBuilder<UIYSorter>&) {}

void UIYSorter::Awake() { _transform = transform(); }

void UIYSorter::LateUpdate() { Sort(); }

void UIYSorter::Sort() {
    // The transform may have been replaced (a rect transform taking over).
    _transform = transform();
    if (!_transform) return;
    const std::vector<Transform*>& children = _transform->children();
    _children.assign(children.begin(), children.end());
    // Insertion sort: stable and cheap on the nearly sorted list of each frame.
    for (size_t i = 1; i < _children.size(); ++i) {
        Transform* item = _children[i];
        const float y = item->position().y;
        size_t j = i;
        while (j > 0 && _children[j - 1]->position().y < y) {
            _children[j] = _children[j - 1];
            --j;
        }
        _children[j] = item;
    }
    for (size_t i = 0; i < _children.size(); ++i) {
        const int index = static_cast<int>(i);
        if (_children[i]->GetSiblingIndex() != index) _children[i]->SetSiblingIndex(index);
    }
}

}  // namespace Pellmoor::Splashfin
