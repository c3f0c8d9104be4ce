/*
 * Writes the text of a key onto labels and registers with LocalizationManager so that later
 * language changes reach it. Registration lasts from Start to OnDestroy, so a label that is
 * disabled after starting is still refreshed.
 */
#include "services/Localize.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "services/LocalizationManager.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void Localize::Reflect(TypeBuilder<Localize>& t) {
    t.PELLMOOR_FIELD(key).Method("OnLanguageChanged", &Localize::OnLanguageChanged);
}

void Localize::OnEnable() {
    // Enabling comes before Start, so the label is looked up here when it is not known yet.
    if (!_label) _label = GetComponent<Text>();
    OnLanguageChanged();
}

void Localize::Start() {
    _label = GetComponent<Text>();
    LocalizationManager::Subscribe(this);
    OnLanguageChanged();
}

void Localize::OnDestroy() { LocalizationManager::Unsubscribe(this); }

void Localize::OnLanguageChanged() {
    if (key.empty()) return;
    if (_label)
        LocalizationManager::SetLabelText(_label.get(), key);
    else
        LocalizationManager::SetObjectText(gameObject(), key, true);
}

}  // namespace Pellmoor::Splashfin
