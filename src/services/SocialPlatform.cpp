/*
 * Keeps an initialised flag and two event counters in file-level variables, shared by all callers,
 * and logs the events as they are counted.
 */
#include "services/SocialPlatform.h"

#include "platform/core/Log.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

namespace {
bool g_initialized = false;
int g_activations = 0;
int g_tutorials = 0;
}  // namespace

bool SocialPlatform::IsInitialized() { return g_initialized; }

// The callback runs before Init returns and after the flag is set, so it already sees
// IsInitialized() as true. An empty function is allowed and skipped.
void SocialPlatform::Init(const std::function<void()>& onInitialized) {
    if (!g_initialized) {
        g_initialized = true;
        Log::Debug("Social: initialised");
    }
    if (onInitialized) onInitialized();
}

void SocialPlatform::ActivateApp() {
    ++g_activations;
    Log::Debug("Social: event activated_app");
}

void SocialPlatform::LogTutorialCompletion() {
    ++g_tutorials;
    Log::Debug("Social: event completed_tutorial");
}

int SocialPlatform::ActivationCount() { return g_activations; }
int SocialPlatform::TutorialCompletionCount() { return g_tutorials; }

// Clearing the flag also lets the next SocialServiceHelper start report an activation again.
void SocialPlatform::Reset() {
    g_initialized = false;
    g_activations = 0;
    g_tutorials = 0;
}

}  // namespace Pellmoor::Splashfin
