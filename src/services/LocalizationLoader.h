#pragma once
#include <string>

#include "platform/scene/Behaviour.h"

namespace Pellmoor::Splashfin {

// Sits in the first scene and chooses the language when it starts: the
// language given on the command line, else `defaultLanguage` when it is
// set, else the device's language.
class LocalizationLoader : public Platform::Behaviour {
    PELLMOOR_OBJECT(LocalizationLoader, Platform::Behaviour)
public:
    // Runs before the other components of its scene start, so labels there
    // already read the chosen language.
    static constexpr int kExecutionOrder = -900;

    // A language code that forces that language; empty by default.
    std::string defaultLanguage;

    static void Reflect(Platform::TypeBuilder<LocalizationLoader>& t);

    void Start() override;

    // Chooses and sets the language: the command-line language first, then
    // `dL`, then the device's language.
    static void LoadLanguage(const std::string& dL);
    // Stores the current code under "language" and flushes the store.
    static void SaveLanguage();
};

}  // namespace Pellmoor::Splashfin
