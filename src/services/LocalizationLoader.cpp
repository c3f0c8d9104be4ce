/*
 * Settles the language code when the scene starts and hands it to LocalizationManager, which
 * builds the texts. SaveLanguage writes the current code to the key-value store; LoadLanguage does
 * not read it back.
 */
#include "services/LocalizationLoader.h"

#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "services/LocalizationManager.h"
#include "services/TextKeys.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void LocalizationLoader::Reflect(TypeBuilder<LocalizationLoader>& t) {
    t.PELLMOOR_FIELD(defaultLanguage).ExecutionOrder(kExecutionOrder);
}

void LocalizationLoader::Start() { LoadLanguage(defaultLanguage); }

void LocalizationLoader::LoadLanguage(const std::string& dL) {
    std::string code = LocalizationManager::LanguageOverride();
    // The device is asked only when both the override and `dL` are empty. `dL` goes on unchecked,
    // so an unlisted code also reaches SetLanguage.
    if (code.empty()) code = dL.empty() ? LocalizationManager::GetDefaultLanguageName() : dL;
    Log::Info("LoadLanguage : " + code);
    LocalizationManager::SetLanguage(code);
}

void LocalizationLoader::SaveLanguage() {
    KeyValueStore& store = KeyValueStore::Current();
    store.SetString(TextKeys::LANGUAGE, LocalizationManager::GetLanguage());
    store.Save();
}

}  // namespace Pellmoor::Splashfin
