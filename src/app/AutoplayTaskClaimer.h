#pragma once

namespace Pellmoor::Splashfin {

// The automatic player's visit to the daily tasks between matches, through
// the screens a player uses: in the lobby, when the tasks button is marked
// (a finished task waits), it taps that button, taps every claim button the
// tasks screen shows, one a frame, and goes back to the lobby.
class AutoplayTaskClaimer {
public:
    // Starts a visit (call when a fresh main scene is up).
    void Begin();
    // One frame of the visit; true once it is over (nothing to claim, or
    // back in the lobby after claiming).
    bool Step(float deltaSeconds);
    // Coins the visit's claims paid.
    int CoinsClaimed() const { return _coins; }

private:
    enum class Stage { WaitLobby, Opening, Claiming, Closing, Done };

    Stage _stage = Stage::Done;
    float _stageTime = 0.0f;
    int _coins = 0;
};

}  // namespace Pellmoor::Splashfin
