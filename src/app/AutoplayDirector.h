#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/AutoplayShopper.h"
#include "app/AutoplayTaskClaimer.h"
#include "core/ScriptableEvent.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

class DMGameController;
class DeathMatchGameStatistics;
class PlayerData;

// Plays the game by itself through the real screen flow: in the lobby it
// plays as a thrifty player (from level 2 on it claims waiting offline coins
// and buys the cheapest upgrade it can afford, one per match, through the
// panel's own buttons), then gives the first joystick input that starts the match, hands the player's
// duck to a bot brain, waits for the end, lets the results screen settle the
// match and presses its next button, which fades into a fresh main scene.
// One summary line per match; after the last match (if there is a limit)
// the totals are printed and the engine is asked to quit.
class AutoplayDirector : public ScriptableEvent::IListener {
public:
    enum class Ending { KnockedOut, LastKill, TimeOut };

    struct MatchSummary {
        int number = 0;
        std::string level;          // the arena: the level template's name
        int levelNumber = 0;        // the profile's level number the match was played on
        int ducks = 0;              // agents at the start, the player included
        int toys = 0;               // toys dealt out at the start
        int place = 0;
        int power = 0;
        int kills = 0;
        Ending ending = Ending::KnockedOut;
        double seconds = 0.0;       // match time, start to end
        double wallSeconds = 0.0;   // real time the same stretch took
        double cpuSeconds = 0.0;    // this thread's processor time over it (a busy machine does not add to it)
        int coinsEarned = 0;
        int taskRewards = 0;        // coins of the daily tasks claimed after the match
        int coinsHeld = 0;          // the profile's coins once the match is paid
        std::array<int, 4> upgrades{};  // stored upgrade levels once the match is paid
        bool won = false;           // first place
    };

    // matches <= 0: play on until the program is closed.
    explicit AutoplayDirector(int matches, bool printLines);
    ~AutoplayDirector() override;

    // Called once after every frame.
    void AfterFrame();

    bool Finished() const { return _finished; }
    const std::vector<MatchSummary>& Summaries() const { return _summaries; }
    // Told about every match once it is paid (the balance report streams them).
    void SetMatchObserver(std::function<void(const MatchSummary&)> observer) { _observer = std::move(observer); }
    static std::string Describe(const MatchSummary& m);
    static std::string DescribeTotals(const std::vector<MatchSummary>& all);
    static const char* EndingName(Ending e);

    void OnEvent(ScriptableEvent* e) override;

private:
    enum class Phase { FindMatch, Lobby, Playing, Ended, Leaving, Tasks };

    void Reset();
    void StartMatch();
    // The lobby's upgrade panel, as a player would use it before a match.
    void PlayLobby();
    void RecordMatch();
    bool PressNext();

    int _matches;
    bool _print;
    bool _finished = false;
    Phase _phase = Phase::FindMatch;
    Platform::Ref<DMGameController> _game;
    Platform::Ref<DMGameController> _candidate;  // the driver of the scene up now, once found
    Platform::Ref<ScriptableEvent> _lastKillEvent;
    bool _sawLastKill = false;
    bool _lobbyPlayed = false;
    double _matchStart = 0.0;
    double _matchStartWall = 0.0;
    double _matchStartCpu = 0.0;
    float _endedAt = 0.0f;     // unscaled time of the level end
    float _phaseTime = 0.0f;   // unscaled time spent in the current phase
    int _coinsBefore = 0;
    AutoplayTaskClaimer _taskClaimer;
    MatchSummary _current;
    // Every other match begins with a visit to the skins shop.
    AutoplayShopper _shopper;
    bool _shopVisited = false;
    std::vector<MatchSummary> _summaries;
    std::function<void(const MatchSummary&)> _observer;
};

}  // namespace Pellmoor::Splashfin
