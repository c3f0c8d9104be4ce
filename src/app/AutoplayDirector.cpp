#include "app/AutoplayDirector.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>

#include "bots/DMBotBrain.h"
#include "match/DMGameController.h"
#include "match/DeathMatchAgent.h"
#include "match/DeathMatchController.h"
#include "match/DeathMatchGameStatistics.h"
#include "match/GameLevelMono.h"
#include "match/JoystickGameStarter.h"
#include "match/ToysController.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/assets/SceneManager.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/text/Formatter.h"
#include "progress/PlayerData.h"
#include "ui/DeathMatchCompletedUI.h"
#include "ui/OfflineCoinsButton.h"
#include "ui/PlayerUpgradeButton.h"
#include "ui/PlayerUprgadesUI.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

namespace {
// How long the lobby is shown before the first joystick input.
constexpr float kLobbyWait = 0.5f;
// How long the results are looked at before next is pressed.
constexpr float kResultsWait = 1.0f;
// If no results screen takes over this long after the end, the match is
// left through a plain scene reload (and that is logged as an error).
constexpr float kResultsTimeout = 15.0f;
constexpr const char* kMainScene = "Main";

double WallNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double ThreadCpuNow() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

template <class T>
T* FindInScene() {
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene) return nullptr;
    for (GameObject* root : scene->roots())
        if (T* c = root->GetComponentInChildren<T>(true)) return c;
    return nullptr;
}
}  // namespace

AutoplayDirector::AutoplayDirector(int matches, bool printLines) : _matches(matches), _print(printLines) {
    _lastKillEvent = Assets::Load<ScriptableEvent>("OnLastPlayerKillEvent");
    if (_lastKillEvent) _lastKillEvent->Subscribe(this);
}

AutoplayDirector::~AutoplayDirector() {
    if (_lastKillEvent) _lastKillEvent->Unsubscribe(this);
}

const char* AutoplayDirector::EndingName(Ending e) {
    switch (e) {
        case Ending::KnockedOut: return "knocked out";
        case Ending::LastKill: return "last kill";
        case Ending::TimeOut: return "time out";
    }
    return "?";
}

std::string AutoplayDirector::Describe(const MatchSummary& m) {
    std::string line = Formatter::Format(
        "match {0}: level {1} ({2}), place {3}, power {4}, kills {5}, {6}, {7:0.0} s, coins +{8}, tasks +{9}",
        {m.number, m.levelNumber, m.level, m.place, m.power, m.kills, std::string(EndingName(m.ending)), m.seconds,
         m.coinsEarned, m.taskRewards});
    if (!m.upgrades.empty()) {
        line += ", upgrades ";
        for (size_t i = 0; i < m.upgrades.size(); ++i) line += (i ? "/" : "") + std::to_string(m.upgrades[i]);
    }
    return line;
}

std::string AutoplayDirector::DescribeTotals(const std::vector<MatchSummary>& all) {
    int wins = 0, kills = 0, coins = 0, placeSum = 0;
    int endings[3] = {0, 0, 0};
    double seconds = 0;
    for (const MatchSummary& m : all) {
        // Only first place wins: a time-out at place 2 or 3 ends the level
        // "won" for the results flow, but the player did not win it.
        wins += m.place == 1 ? 1 : 0;
        kills += m.kills;
        coins += m.coinsEarned;
        placeSum += m.place;
        endings[int(m.ending)]++;
        seconds += m.seconds;
    }
    double avgPlace = all.empty() ? 0.0 : double(placeSum) / double(all.size());
    return Formatter::Format(
        "totals: {0} matches, {1} won, average place {2:0.0}, {3} kills, {4} knocked out, {5} last kills, "
        "{6} time outs, {7:0.0} match seconds, coins +{8}",
        {int(all.size()), wins, avgPlace, kills, endings[0], endings[1], endings[2], seconds, coins});
}

void AutoplayDirector::OnEvent(ScriptableEvent* e) {
    if (e == _lastKillEvent.get() && _phase == Phase::Playing) _sawLastKill = true;
}

void AutoplayDirector::Reset() {
    _game = Ref<DMGameController>();
    _sawLastKill = false;
    _lobbyPlayed = false;
    _phaseTime = 0.0f;
    _current = MatchSummary{};
    _shopVisited = false;
}

void AutoplayDirector::AfterFrame() {
    if (_finished) return;
    _phaseTime += Time::unscaledDeltaTime();
    switch (_phase) {
        case Phase::FindMatch: {
            Scene* scene = SceneManager::GetActiveScene();
            if (!scene || scene->name() != kMainScene) return;
            // One search per scene: the driver found stays known until its
            // player is spawned.
            if (!_candidate) _candidate = FindInScene<DMGameController>();
            DMGameController* game = _candidate.get();
            if (!game || !game->GetPlayer()) return;
            Reset();
            _game = game;
            _phase = Phase::Lobby;
            return;
        }
        case Phase::Lobby:
            if (!_game) {
                _phase = Phase::FindMatch;
                return;
            }
            if (!_game->IsGameStarted()) {
                // Now and then a player shops before playing: a skin or colour
                // bought through the shop's buttons and worn in this match.
                if (_shopper.Busy()) {
                    _shopper.Step();
                    return;
                }
                if (_phaseTime < kLobbyWait) return;
                if (!_lobbyPlayed) {
                    _lobbyPlayed = true;
                    PlayLobby();
                }
                if (!_shopVisited && _summaries.size() % 2 == 1) {
                    _shopVisited = true;
                    if (_shopper.Begin(SceneManager::GetActiveScene(), _summaries.size() % 4 == 3)) return;
                }
                StartMatch();
                return;
            }
            // Started (by us or by a real touch): the brain takes the player's duck.
            if (auto* player = _game->GetPlayer())
                if (auto* agent = player->GetComponent<DeathMatchAgent>()) DMBotBrain::AttachAutopilot(agent);
            if (auto* data = Assets::Load<PlayerData>("PlayerData")) {
                _coinsBefore = data->Coins;
                _current.levelNumber = data->CurrentWin;
                const std::vector<int> levels = data->GetUpgradesLevels();
                for (size_t i = 0; i < _current.upgrades.size() && i < levels.size(); ++i)
                    _current.upgrades[i] = levels[i];
            }
            if (auto* registry = Assets::Load<DeathMatchController>("DeathMatchController"))
                _current.ducks = registry->GetAgentsCount();
            if (auto* toys = Assets::Load<ToysController>("ToysController")) {
                size_t dealt = toys->GetIdleToys().size();
                for (const auto& collector : toys->GetCollectors()) dealt += collector.ownedOrbs.size();
                _current.toys = int(dealt);
            }
            _matchStart = Time::time();
            _matchStartWall = WallNow();
            _matchStartCpu = ThreadCpuNow();
            _phase = Phase::Playing;
            _phaseTime = 0.0f;
            return;
        case Phase::Playing:
            if (!_game) {
                Log::Error("autoplay: the match was gone before it ended");
                _phase = Phase::FindMatch;
                return;
            }
            if (!_game->IsLevelEnded()) return;
            RecordMatch();
            _phase = Phase::Ended;
            _phaseTime = 0.0f;
            return;
        case Phase::Ended:
            if (!_game || _phaseTime < _game->gameEndDelay + kResultsWait) return;
            if (PressNext()) {
                _phase = Phase::Leaving;
                _phaseTime = 0.0f;
            }
            return;
        case Phase::Leaving: {
            // The next match's scene is up once the old driver is gone and a
            // new one exists.
            if (_game) return;
            if (!_candidate) _candidate = FindInScene<DMGameController>();
            DMGameController* game = _candidate.get();
            if (!game || !game->GetPlayer()) return;
            if (auto* data = Assets::Load<PlayerData>("PlayerData")) {
                _current.coinsEarned = data->Coins - _coinsBefore;
            }
            // The finished tasks are claimed in the lobby before the line is
            // printed, so it can report them.
            _taskClaimer.Begin();
            _phase = Phase::Tasks;
            _phaseTime = 0.0f;
            return;
        }
        case Phase::Tasks: {
            if (!_taskClaimer.Step(Time::unscaledDeltaTime())) return;
            _current.taskRewards = _taskClaimer.CoinsClaimed();
            if (auto* data = Assets::Load<PlayerData>("PlayerData")) _current.coinsHeld = data->Coins;
            // Straight from the stored keys, whoever writes them. A profile
            // that never bought one has no key yet and stands at level 1.
            for (size_t i = 0; i < _current.upgrades.size(); ++i)
                _current.upgrades[i] = KeyValueStore::Current().GetInt("upgrades_lvl_" + std::to_string(i), 1);
            _summaries.push_back(_current);
            if (_observer) _observer(_current);
            if (_print) std::printf("%s\n", Describe(_current).c_str());
            if (_matches > 0 && int(_summaries.size()) >= _matches) {
                if (_print) std::printf("%s\n", DescribeTotals(_summaries).c_str());
                std::fflush(stdout);
                _finished = true;
                Engine::Get().RequestQuit();
                return;
            }
            std::fflush(stdout);
            _phase = Phase::FindMatch;
            _phaseTime = 0.0f;
            return;
        }
    }
}

void AutoplayDirector::StartMatch() {
    // The first joystick input of the lobby: the starter opens the gameplay
    // screen, which starts the match.
    if (auto* starter = FindInScene<JoystickGameStarter>()) {
        starter->StartGame();
        return;
    }
    Log::Error("autoplay: the main scene has no joystick starter; the match is started directly");
    _game->OnLevelStart();
}

void AutoplayDirector::PlayLobby() {
    // Only the main menu has the panel; the first level's tutorial menu
    // leaves it switched off.
    auto* panel = FindInScene<PlayerUprgadesUI>();
    if (!panel || !panel->gameObject()->activeInHierarchy() || !panel->playerData) return;
    OfflineCoinsButton* claim = panel->offlineCoinsButton.get();
    if (claim && claim->gameObject()->activeInHierarchy() && claim->GetReward() > 0) claim->OnButtonClick();
    PlayerData* data = panel->playerData.get();
    PlayerUpgradeButton* cheapest = nullptr;
    int cheapestPrice = 0;
    for (const Ref<PlayerUpgradeButton>& button : panel->upgradeButtons) {
        if (!button || !button->gameObject()->activeInHierarchy()) continue;
        const auto type = button->GetPlayerParameterType();
        if (!data->IsUpgradeAvailable(type)) continue;
        const int price = data->GetPlayerLevel(type).nextLevelPrice;
        if (!cheapest || price < cheapestPrice) {
            cheapest = button.get();
            cheapestPrice = price;
        }
    }
    if (cheapest) cheapest->OnButtonClick();
}

void AutoplayDirector::RecordMatch() {
    _current.number = int(_summaries.size()) + 1;
    _current.seconds = Time::time() - _matchStart;
    _current.wallSeconds = WallNow() - _matchStartWall;
    _current.cpuSeconds = ThreadCpuNow() - _matchStartCpu;
    _current.won = _game->PlayerWon();
    if (GameLevelMono* level = _game->GetGameLevel()) _current.level = level->gameObject()->name();
    auto* registry = Assets::Load<DeathMatchController>("DeathMatchController");
    DeathMatchAgent* player = registry ? registry->GetAgent(0) : nullptr;
    if (!player)
        _current.ending = Ending::KnockedOut;
    else if (_sawLastKill || registry->GetAgentsCount() <= 1)
        _current.ending = Ending::LastKill;
    else
        _current.ending = Ending::TimeOut;
    if (auto* stats = Assets::Load<DeathMatchGameStatistics>("DeathMatchGameStatistics")) {
        auto it = stats->GetBattleStats().find(0);
        if (it != stats->GetBattleStats().end()) {
            // The finisher leaves the winner's place at 0; the results screen
            // settles that as first, and so does this summary.
            _current.place = std::max(1, it->second.place);
            _current.kills = it->second.kills;
            _current.power = it->second.power;
        }
    }
    if (player) _current.power = player->GetPower();
}

// Next on the results screen once it has settled the match: it pays the
// coins, and the fader then reloads the main scene.
bool AutoplayDirector::PressNext() {
    auto* results = FindInScene<DeathMatchCompletedUI>();
    if (results && results->IsReadyToClaim()) {
        results->OnNextLevelClick();
        return true;
    }
    if (_phaseTime > kResultsTimeout) {
        Log::Error("autoplay: no results screen took over the finished match; the main scene is reloaded");
        SceneManager::LoadScene(kMainScene);
        return true;
    }
    return false;
}

}  // namespace Pellmoor::Splashfin
