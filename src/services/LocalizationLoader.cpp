#include "services/LocalizationLoader.h"

#include "platform/assets/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "services/LocalizationManager.h"
#include "services/TextKeys.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(LocalizationLoader)

void LocalizationLoader::Reflect(TypeBuilder<LocalizationLoader>& t) {
    t.Field("defaultLanguage", &LocalizationLoader::defaultLanguage).ExecutionOrder(kExecutionOrder);
}

void LocalizationLoader::Start() { LoadLanguage(defaultLanguage); }

void LocalizationLoader::LoadLanguage(const std::string& dL) {
    std::string code = LocalizationManager::LanguageOverride();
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
