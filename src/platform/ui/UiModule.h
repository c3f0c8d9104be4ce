#pragma once

namespace Pellmoor::Platform {

// The UI toolkit and input as one unit for start-up.
class UiModule {
public:
    // Makes the UI types known by name to the content.
    static void Register();
    // Starts input and the UI in the frame loop (again after an engine
    // reset): input state, pointer routing and selection start fresh. With
    // headless false the UI draws into the window and input listens to it.
    static void Install(bool headless);
};

}  // namespace Pellmoor::Platform
