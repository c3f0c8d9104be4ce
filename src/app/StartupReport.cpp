/*
 * Builds the startup timing text once, on the first frame where the lobby takes input. AfterFrame
 * counts frames and records when the first one ended, then polls the lobby until it is ready.
 * Until then the text stays empty; afterwards further calls return at once.
 */
#include "app/StartupReport.h"

#include <cstdio>

#include "platform/assets/Assets.h"
#include "platform/core/PhaseTimes.h"
#include "ui/GameMessagesManager.h"
#include "ui/ModalScreensController.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

namespace {
std::string Line(const std::string& what, double ms, const char* suffix = "") {
    char buffer[160];
    // A line longer than the buffer is cut to 159 characters, which would also drop its newline.
    std::snprintf(buffer, sizeof(buffer), "timings: %-32s %8.1f ms%s\n", what.c_str(), ms, suffix);
    return buffer;
}

bool LobbyTakesInput() {
    auto* messages = Assets::Load<GameMessagesManager>("GameMessagesManager");
    ModalScreensController* screens = messages ? messages->GetLobbyController() : nullptr;
    if (!screens) return false;
    SingleScreen* current = screens->GetCurrentScreen();
    return current && current->GetScreenType() == SingleScreen::ScreenType::Lobby &&
           screens->GetScreenToShow() == SingleScreen::ScreenType::Count;
}
}  // namespace

StartupReport::StartupReport(bool print) : _print(print), _programStartMs(PhaseTimes::SinceProcessStart()) {}

void StartupReport::AfterFrame() {
    if (_done) return;
    ++_frames;
    // The negative start value marks the time as not yet taken, so later frames leave it alone.
    if (_firstFrameMs < 0) _firstFrameMs = PhaseTimes::SinceProcessStart();
    if (!LobbyTakesInput()) return;
    _done = true;
    const double lobbyMs = PhaseTimes::SinceProcessStart();
    const long peakKiB = PhaseTimes::PeakResidentKiB();
    _text = Line("process start", _programStartMs, "  (before the program's own code)");
    for (const auto& [phase, ms] : PhaseTimes::All()) _text += Line(phase, ms);
    _text += Line("first frame", _firstFrameMs, "  (since the process started)");
    _text += Line("first interactive lobby frame", lobbyMs,
                  ("  (since the process started; frame " + std::to_string(_frames) + ")").c_str());
    char buffer[96];
    // The label is padded to 32 columns to line up with the rows from Line; 262144 KiB is shown as
    // 256.0.
    std::snprintf(buffer, sizeof(buffer), "timings: %-32s %8.1f MB\n", "peak resident memory",
                  static_cast<double>(peakKiB) / 1024.0);
    _text += buffer;
    if (_print) {
        std::fputs(_text.c_str(), stdout);
        std::fflush(stdout);
    }
}

}  // namespace Pellmoor::Splashfin
