#pragma once

namespace Pellmoor::Platform {

// Whether this run shows its frames. A headless run draws nothing, so the
// work that only feeds the picture (the UI layout pass, the duck markers,
// particles, trails, animators, wobbles and spins with no collider under
// them, and the silent sound's gains) skips itself while presentation is off. The rule for what may skip:
// gameplay never reads what it writes and it draws nothing from the game's
// random sequence. Forcing it on runs all of it as if each frame were drawn,
// which is how the equivalence of the two is checked.
class Presentation {
public:
    // True while frames are shown or presentation is forced on.
    static bool Active() { return _shown || _forced; }
    // Set by the program at start-up: false for a headless run. Survives
    // Engine::Reset; true until told otherwise, so tests see everything.
    static void SetShown(bool shown) { _shown = shown; }
    // Runs the presentation work even when nothing is shown (tests).
    static void SetForced(bool forced) { _forced = forced; }
    static bool Forced() { return _forced; }

private:
    static inline bool _shown = true;
    static inline bool _forced = false;
};

}  // namespace Pellmoor::Platform
