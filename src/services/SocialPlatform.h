#pragma once
#include <functional>

namespace Pellmoor::Splashfin {

// The social platform, kept locally: initialisation succeeds at once and
// every app event is written to the log.
class SocialPlatform {
public:
    SocialPlatform() = delete;

    static bool IsInitialized();
    // Initialises and then calls `onInitialized` (also when already done).
    static void Init(const std::function<void()>& onInitialized);
    // The platform's standard app-activation event.
    static void ActivateApp();
    // The platform's standard tutorial-completion event (no value, no
    // parameters).
    static void LogTutorialCompletion();

    // Counts of the events logged since start (tests read them).
    static int ActivationCount();
    static int TutorialCompletionCount();
    static void Reset();
};

}  // namespace Pellmoor::Splashfin
