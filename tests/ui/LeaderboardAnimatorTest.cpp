/*
 * Checks the results leaderboard from the rule that turns a reward into places gained to the final
 * resting place of each row. The fixture builds a board in code with the row template and a known
 * player; a test lays out the rows with InitWithPlayer, starts the move with Animate, and reads
 * places, slots and opacity once the tweens have settled. Other tests cover the names, the length
 * of the move, the gain badge and the repair of bad content values. The gain rule is tested alone,
 * without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "ResultsFixture.h"
#include "match/NicksCollection.h"
#include "platform/assets/ContentLoader.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "ui/LeaderboardAnimator.h"
#include "ui/LeaderboardPlaceDelta.h"
#include "ui/LeaderboardPlaceUI.h"
#include "ui/PlaceDeltaAnimation.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

class LeaderboardFixture : public ResultsFixture {
protected:
    void SetUp() override {
        ResultsFixture::SetUp();
        profile = LoadProfile();
        profile->PlayerName = "Robin";
        profile->TotalOrbsCollected = 321;
        Transform* canvas = MakeCanvas();
        GameObject* board = GameObject::Create("Board");
        board->AddComponent<RectTransform>()->SetParent(canvas, false);
        GameObject* rows = GameObject::Create("Rows");
        auto* rowsRect = rows->AddComponent<RectTransform>();
        rowsRect->SetParent(board->transform(), false);
        rowsRect->SetLayout({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {920, 1100});
        animator = board->AddComponent<LeaderboardAnimator>();
        animator->leaderboardRoot = Ref<RectTransform>(rowsRect);
        animator->placeTemplate = Ref<LeaderboardPlaceUI>(Assets::LoadPrefab("LeaderboardRow")->GetComponent<LeaderboardPlaceUI>());
        animator->playerData = Ref<PlayerData>(profile);
        animator->nicksCollection = Ref<NicksCollection>(Assets::Load<NicksCollection>("NicksCollection"));
        // Slot s is centred at 495 - 110 * s, so ten slots run from 495 down to -495 and exactly
        // fill the 1100 units of the rows' root. The expected badge positions further down rely on
        // these two numbers.
        animator->deltaY = 110;
        animator->startY = 495;
    }

    // Row index by the visible slot it stands in once everything stopped.
    std::map<int, int> RowsBySlot() const {
        // The map is keyed by slot, so two rows resting in the same slot leave one entry. Slots
        // above the visible part are negative. A row at y 165 is in slot 3.
        std::map<int, int> out;
        const auto& places = animator->GetPlaces();
        for (int i = 0; i < static_cast<int>(places.size()); ++i) {
            auto* rect = dynamic_cast<RectTransform*>(places[static_cast<size_t>(i)]->transform());
            const float slot = animator->SlotOf(rect->anchoredPosition().y);
            EXPECT_NEAR(slot, std::round(slot), 1e-3) << "row " << i << " stopped between slots";
            out[static_cast<int>(std::lround(slot))] = i;
        }
        return out;
    }

    PlayerData* profile = nullptr;
    LeaderboardAnimator* animator = nullptr;
};

struct LayoutCase {
    const char* what;
    int place;      // the player's place before the move
    int delta;      // places gained (negative: lost)
    int rows;       // rows laid out
    int firstPlace; // place of row 0
    int startSlot;  // the player's slot before the move
    int endSlot;    // the player's slot after it
    int topPlace;   // place shown in slot 0 after the move
    int endPlace;   // the player's place after it
};

// The player's row sits in its slot showing its place; after the move the
// visible slots show consecutive places with the player on place - delta
// (never above 1), and every row outside the visible slots is faded out.
TEST_F(LeaderboardFixture, LayoutAndMoveForEdgeCases) {
    // Row i starts with place firstPlace + i, so the player is row place - firstPlace. Climbing 30
    // from 1000 lays out 37 rows from 967: the player is row 33 in slot 6, and row 0 waits in slot
    // -27. The board scrolls by 27 slots, the player ends in slot 3 with place 970, and the rows
    // it passed show one place more.
    const LayoutCase cases[] = {
        {"first place keeps first", 1, 0, 10, 1, 0, 0, 1, 1},
        {"first place drops two", 1, -2, 10, 1, 0, 2, 1, 3},
        {"small climb without scrolling", 5, 2, 10, 1, 4, 2, 1, 3},
        {"climb of ten scrolls", 20, 10, 17, 7, 6, 3, 7, 10},
        {"climb of thirty from 1000", 1000, 30, 37, 967, 6, 3, 967, 970},
        {"climb larger than the rows above is cut", 3, 5, 10, 1, 2, 0, 1, 1},
        {"loss in the middle", 50, -2, 10, 46, 4, 6, 46, 52},
        {"no gain in the middle", 50, 0, 10, 44, 6, 6, 44, 50},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases run on the same animator, so each layout must also replace whatever the
        // previous case left behind.
        animator->InitWithPlayer(c.place, c.delta);
        const auto& places = animator->GetPlaces();
        ASSERT_EQ(static_cast<int>(places.size()), c.rows);
        for (int i = 0; i < c.rows; ++i) {
            EXPECT_EQ(places[static_cast<size_t>(i)]->GetCurrentPlace(), c.firstPlace + i) << "row " << i;
            EXPECT_EQ(places[static_cast<size_t>(i)]->gameObject()->name(), "p_" + std::to_string(i));
        }
        const int player = animator->GetPlayerIndex();
        LeaderboardPlaceUI* playerRow = places[static_cast<size_t>(player)].get();
        EXPECT_TRUE(playerRow->IsPlayer());
        EXPECT_EQ(playerRow->GetCurrentPlace(), c.place);
        EXPECT_EQ(playerRow->nickLabel->text, "Robin");
        EXPECT_EQ(playerRow->totalOrbsLabel->text, "321");
        // Before the move the rows already stand exactly on slots, so the same helper can check
        // the starting layout.
        EXPECT_EQ(RowsBySlot().at(c.startSlot), player);

        animator->Animate();
        SettleTweens();
        const std::map<int, int> bySlot = RowsBySlot();
        EXPECT_EQ(bySlot.at(c.endSlot), player);
        // The gain is cut where it would pass first place: 5 places from place 3 end at 1, a climb
        // of 2.
        EXPECT_EQ(playerRow->GetCurrentPlace(), c.endPlace);
        for (int slot = 0; slot < animator->placesOnScreen; ++slot) {
            // An empty slot has to stop the test here, because the lookup on the next line throws
            // for a missing key.
            ASSERT_TRUE(bySlot.count(slot)) << "slot " << slot << " is empty";
            LeaderboardPlaceUI* row = places[static_cast<size_t>(bySlot.at(slot))].get();
            EXPECT_EQ(row->GetCurrentPlace(), c.topPlace + slot) << "slot " << slot;
            EXPECT_EQ(row->placeLabel->text, "#" + std::to_string(c.topPlace + slot));
            EXPECT_FLOAT_EQ(row->GetComponent<CanvasGroup>()->alpha, 1.0f) << "slot " << slot;
        }
        // What remains are rows scrolled out above slot 0 or pushed below the last visible slot.
        // They must be fully transparent, and the player may not be among them.
        for (const auto& [slot, index] : bySlot) {
            const bool visible = slot >= 0 && slot < animator->placesOnScreen;
            if (visible) continue;
            EXPECT_FLOAT_EQ(places[static_cast<size_t>(index)]->GetComponent<CanvasGroup>()->alpha, 0.0f)
                << "row " << index << " in slot " << slot;
            EXPECT_FALSE(places[static_cast<size_t>(index)]->IsPlayer());
        }
    }
}

TEST_F(LeaderboardFixture, OnlyThePlayersRowShowsItsMarksAndToys) {
    animator->InitWithPlayer(20, 4);
    for (const Ref<LeaderboardPlaceUI>& row : animator->GetPlaces()) {
        // Comparing with IsPlayer covers both directions: marks on for the player's row and off
        // for the others.
        for (const Ref<GameObject>& mark : row->playerMarks) EXPECT_EQ(mark->activeSelf(), row->IsPlayer());
        if (!row->IsPlayer()) {
            EXPECT_EQ(row->totalOrbsLabel->text, "");
            EXPECT_FALSE(row->nickLabel->text.empty());
        }
    }
    // A second layout replaces the rows instead of adding to them.
    animator->InitWithPlayer(5, 1);
    // The replaced rows leave their parent only when the frame ends; without this frame the child
    // count would still include them.
    Frames(1);
    EXPECT_EQ(animator->GetPlaces().size(), 10u);
    EXPECT_EQ(animator->leaderboardRoot->childCount(), 10);
}

// A generated board shows each name once (the player's name included),
// over many random boards; a pool smaller than the board repeats names
// only once every name of it is on the board.
TEST_F(LeaderboardFixture, NamesOnOneBoardAreDistinct) {
    // The player takes a name from the pool itself, so a generated row could collide with it
    // unless that name is excluded.
    profile->SetPlayerName(animator->nicksCollection->nicks.front());
    for (int round = 0; round < 20; ++round) {
        animator->InitWithPlayer(1000, 30);  // the largest board: 37 rows
        Frames(1);
        std::set<std::string> names;
        // Inserting into the set reports false for a name that is already there, which makes any
        // repeated name on the board fail.
        for (const Ref<LeaderboardPlaceUI>& row : animator->GetPlaces())
            EXPECT_TRUE(names.insert(row->nickLabel->text).second) << "round " << round << ": " << row->nickLabel->text;
    }

    auto pool = std::make_unique<NicksCollection>();
    pool->nicks = {"Ann", "Bob", "Cid"};
    // The reference is taken before the pool is moved into the assets, since the local pointer is
    // null afterwards. The object itself does not move, so the reference stays valid.
    animator->nicksCollection = Ref<NicksCollection>(pool.get());
    Assets::Register("TestSmallNicks", std::move(pool));
    profile->SetPlayerName("Ann");
    // This board has ten rows for three names, so repeats cannot be avoided; each of the three
    // must still appear.
    animator->InitWithPlayer(50, 0);
    Frames(1);
    std::map<std::string, int> seen;
    for (const Ref<LeaderboardPlaceUI>& row : animator->GetPlaces()) ++seen[row->nickLabel->text];
    // The size has to be checked first: indexing the map on the next line would add any missing
    // name with a count of zero.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen["Ann"] + seen["Bob"] + seen["Cid"], static_cast<int>(animator->GetPlaces().size()));
}

struct TimingCase {
    int delta;
    float moveTime;
};

// The move time follows the gain linearly and is extrapolated past its ends.
TEST_F(LeaderboardFixture, MoveTimeIsExtrapolatedNotClamped) {
    // The line runs from 1 second at no gain to 2 seconds at 50 places, or 0.02 seconds a place. A
    // gain of 100 gives 3 seconds and a loss of 2 gives 0.96; clamping would give 2 and 1 instead.
    const TimingCase cases[] = {{0, 1.0f}, {30, 1.6f}, {50, 2.0f}, {100, 3.0f}, {-2, 0.96f}};
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.delta);
        animator->InitWithPlayer(1000, c.delta);
        animator->Animate();
        EXPECT_NEAR(animator->GetTotalMoveTime(), c.moveTime, 1e-5f);
        // The place delay is the move time plus a fixed 0.25 seconds, so a gain of 30 gives 1.85.
        EXPECT_NEAR(animator->GetPlaceDelay(), 0.25f + c.moveTime, 1e-5f);
    }
}

TEST_F(LeaderboardFixture, GainBadgePopsAtTheTargetSlotAndHides) {
    animator->InitWithPlayer(1000, 30);
    GameObject* badgeObject = GameObject::Create("Badge");
    auto* badgeRect = badgeObject->AddComponent<RectTransform>();
    badgeRect->SetParent(animator->transform(), false);
    auto* group = badgeObject->AddComponent<CanvasGroup>();
    auto* label = GameObject::Create("Value")->AddComponent<Text>();
    label->transform()->SetParent(badgeRect, false);
    auto* badge = badgeObject->AddComponent<PlaceDeltaAnimation>();
    badge->canvasGroup = Ref<CanvasGroup>(group);
    badge->deltaText = Ref<Text>(label);
    animator->placeUp = Ref<PlaceDeltaAnimation>(badge);
    // Init comes after placeUp is assigned, because it is what hides the badge, which was created
    // active.
    animator->Init();
    EXPECT_FALSE(badgeObject->activeSelf());

    animator->Animate();
    // The badge has no timer here: it pops at once at slot 3.
    EXPECT_TRUE(badgeObject->activeSelf());
    EXPECT_EQ(label->text, "30");
    // A climb of 30 from 1000 ends in slot 3, so the badge appears at 495 - 330 = 165, beside the
    // row's destination and not its start.
    EXPECT_FLOAT_EQ(badgeRect->anchoredPosition().y, 495.0f - 110.0f * 3);
    SettleTweens();
    EXPECT_FALSE(badgeObject->activeSelf());
    // The badge is hidden but not moved back, so its last position still shows that it travelled
    // by secondTargetY.
    EXPECT_NEAR(badgeRect->anchoredPosition().y, 495.0f - 110.0f * 3 + badge->secondTargetY, 1e-3f);
}

// Content with zero (or negative) places on screen or maximum gain would
// leave no row or divide by zero: rejected when the component wakes.
TEST_F(LeaderboardFixture, ZeroPlacesOnScreenAndMaxDeltaAreRejectedAtLoad) {
    struct Case {
        int placesOnScreen;
        int maxPlayerDelta;
    };
    // The two values are repaired separately: 0 and 50 must report and replace only the first, and
    // -3 and -1 both.
    const Case cases[] = {{0, 0}, {0, 50}, {10, 0}, {-3, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.placesOnScreen) + "/" + std::to_string(c.maxPlayerDelta));
        const std::string json = R"({ "name": "Board", "components": [ { "type": "LeaderboardAnimator", "placesOnScreen": )" +
                                 std::to_string(c.placesOnScreen) + R"(, "maxPlayerDelta": )" +
                                 std::to_string(c.maxPlayerDelta) + " } ] }";
        // The capture starts before loading, so it sees errors raised at any point from parsing to
        // waking the copy.
        LogCapture capture;
        GameObject* prefab = ContentLoader::LoadPrefab(json, "BrokenBoard.json");
        ASSERT_NE(prefab, nullptr);
        GameObject* copy = Instantiate(prefab, nullptr);
        auto* loaded = copy->GetComponent<LeaderboardAnimator>();
        // A rejected value is replaced by 10 places on screen or a maximum gain of 50, while a
        // valid one is kept as written.
        EXPECT_EQ(loaded->placesOnScreen, c.placesOnScreen > 0 ? c.placesOnScreen : 10);
        EXPECT_EQ(loaded->maxPlayerDelta, c.maxPlayerDelta > 0 ? c.maxPlayerDelta : 50);
        if (c.placesOnScreen <= 0) {
            EXPECT_TRUE(capture.ContainsError("placesOnScreen must be at least 1"));
        }
        if (c.maxPlayerDelta <= 0) {
            EXPECT_TRUE(capture.ContainsError("maxPlayerDelta must be at least 1"));
        }
        // No rows were laid out on this board; the move must still get a finite time, which a
        // division by a zero maximum gain would not give.
        loaded->Animate();
        EXPECT_TRUE(std::isfinite(loaded->GetTotalMoveTime()));
        Object::DestroyImmediate(copy);
        Object::DestroyImmediate(prefab);
    }
}

TEST_F(LeaderboardFixture, PlaceBelowOneIsShownAsFirstPlace) {
    for (int place : {0, -7}) {
        SCOPED_TRACE(place);
        LogCapture capture;
        // The place is raised to 1 and the error logged, so the board is laid out from first place
        // with the player in row 0.
        animator->InitWithPlayer(place, 0);
        EXPECT_TRUE(capture.ContainsError("is below 1"));
        ASSERT_EQ(animator->GetPlaces().size(), 10u);
        EXPECT_EQ(animator->GetPlaces()[0]->GetCurrentPlace(), 1);
        EXPECT_TRUE(animator->GetPlaces()[0]->IsPlayer());
    }
}

struct DeltaCase {
    int oldPlace;
    int reward;
    int randomTerm;
    int delta;
};

TEST(LeaderboardPlaceDeltaTest, GainFollowsRewardAndNeverPassesFirstPlace) {
    LeaderboardPlaceDelta rule;
    // The gain is one place per 10 points of reward, rounded down and at most 50, plus the random
    // term, and then no more than oldPlace - 1. A reward of 500 with term 1 gives 51, but only 29
    // from place 30. Losses are not cut: from first place a term of -2 gives -2.
    const DeltaCase cases[] = {
        {1, 0, 0, 0},       {1, 0, 1, 0},       {1, 0, -1, -1},    {1, 0, -2, -2},  {1000, 500, 1, 51},
        {1000, 900, 0, 50}, {1000, 15, -2, -1}, {1000, 5, -2, -2}, {1000, 19, 0, 1}, {30, 500, 1, 29},
        {2, 40, 0, 1},
    };
    for (const DeltaCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.oldPlace) + " " + std::to_string(c.reward) + " " + std::to_string(c.randomTerm));
        EXPECT_EQ(rule.GetPlaceDelta(c.oldPlace, c.reward, c.randomTerm), c.delta);
    }
    // The drawn term stays within -2..1.
    Random::InitState(5);
    for (int i = 0; i < 200; ++i) {
        // Without a third argument the rule draws the term itself. A reward of 120 is worth 12
        // places, so terms of -2 to 1 give 10 to 13, and place 5000 is too far down for the
        // first-place limit to matter.
        const int d = rule.GetPlaceDelta(5000, 120);
        EXPECT_GE(d, 10);
        EXPECT_LE(d, 13);
    }
}

}  // namespace
