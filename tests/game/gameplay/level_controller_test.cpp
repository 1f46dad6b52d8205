/*
 * Plays small fixture levels through the board harness and judges them by the events traced: taps,
 * arrivals, losses and wins. A test usually runs until the first box is open, taps screws by id or
 * by point, runs on for long enough, then reads the trace and the level's flags. Together they
 * cover how long a move takes, which slot a screw picks, when a level is lost, which taps are
 * refused and what hammer mode accepts. Skipping the first wait is deliberate where a test needs
 * no box to be open yet.
 */
#include "game/gameplay/level_controller.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "game/board/generic_slot_controller.h"
#include "game/board/screw.h"
#include "game/board/slot_screw.h"
#include "game/gameplay/board_host.h"
#include "game/state/event_dispatcher.h"
#include "game/state/user_data.h"
#include "support/board_harness.h"

using namespace boltbox;
using testsupport::BoardHarness;
using testsupport::LevelFixture;

namespace {

constexpr double kBoxPlaced = 0.6;  // the first box is open 0.5 s after the level starts

// Every payload posted for the event from now on.
std::vector<std::any>& Listen(BoardHarness& board, EventID id, std::vector<std::any>& into) {
  // The callback keeps a reference to the caller's vector, so the vector must outlive the board;
  // the tests declare it before the board. The owner object lives in the board's engine, so the
  // board must exist before Listen is called.
  auto* owner = board.engine().CreateObject("EventLog");
  EventDispatcher::Instance()->RegisterListener(
      id, EventCallback::Make(owner, "log", [&into](const std::any& payload) { into.push_back(payload); }));
  return into;
}

std::string LoseName(TypeLose type) {
  switch (type) {
    case TypeLose::normal: return "normal";
    case TypeLose::ice: return "ice";
    case TypeLose::door: return "door";
    case TypeLose::streak: return "streak";
  }
  // Reached only for a value outside the enum's four names; it fails a comparison instead of
  // leaving the function without a result.
  return "?";
}

std::vector<std::string> LoseReasons(const BoardHarness& board) {
  std::vector<std::string> reasons;
  // Reasons keep the order of the trace, so a level lost twice shows which loss came first.
  for (const auto& line : board.Events("lose")) reasons.push_back(line.fields["reason"]);
  return reasons;
}

// Runs frame by frame until the event for the screw is traced; false after the given seconds.
bool RunUntil(BoardHarness& board, const char* event, const char* screw, double seconds) {
  // The check comes before each frame, so an event already traced costs no time. The check after
  // the loop catches an event that falls in the very last frame.
  for (double waited = 0; waited < seconds; waited += board.frame()) {
    if (board.TimeOf(event, screw) >= 0) return true;
    board.Frames(1);
  }
  return board.TimeOf(event, screw) >= 0;
}

}  // namespace

// Each of a move's four waits ends on the first frame at or after it, so a move may end up to four
// frames late; the timing tests run fine frames to hold the sequence to its nominal length.
constexpr double kFineFps = 600;
// At 600 frames a second this is 4 / 600, about 0.0067 s, plus a little for rounding.
constexpr double kFourFineFrames = 4 / kFineFps + 1e-6;

TEST(LevelTapTiming, TapIsHandledInItsFrameAndArrivesAfterThreeQuarterSeconds) {
  BoardHarness board(LevelFixture("board/two_boxes.json"), "Level", kFineFps);
  board.Run(kBoxPlaced);
  board.Tap("r1");
  const double tapped = board.now();
  // Exact equality is meant: the tap is traced at the board's current time, with no frame run in
  // between.
  EXPECT_EQ(board.TimeOf("tap", "r1"), tapped);
  EXPECT_TRUE(board.screw("r1")->disable);

  ASSERT_TRUE(RunUntil(board, "arrive", "r1", 1));
  // The arrival must fall between 0.75 s and about 0.757 s after the tap.
  EXPECT_GE(board.TimeOf("arrive", "r1") - tapped, 0.75 - 1e-6);
  EXPECT_LE(board.TimeOf("arrive", "r1") - tapped, 0.75 + kFourFineFrames);
  EXPECT_EQ(board.Events("arrive")[0].fields["slot"], "box");
}

TEST(LevelSlotChoice, MatchingBoxBeatsFreeHoldingSlots) {
  BoardHarness board(LevelFixture("board/two_boxes.json"));
  board.Run(kBoxPlaced);
  board.Tap("r1");  // the open box is red
  // No open box takes blue, so this screw falls back to the holding row although the red box still
  // has room.
  board.Tap("b1");
  board.Run(1);
  const auto arrivals = board.Events("arrive");
  ASSERT_EQ(arrivals.size(), 2u);
  EXPECT_EQ(arrivals[0].fields["screw"], "r1");
  EXPECT_EQ(arrivals[0].fields["slot"], "box");
  EXPECT_EQ(arrivals[1].fields["screw"], "b1");
  EXPECT_EQ(arrivals[1].fields["slot"], "holding");
}

TEST(LevelSlotChoice, ScrewLandingInHoldingRowHopsToTheOpenBoxAndFreesItsSlot) {
  BoardHarness board(LevelFixture("board/two_boxes.json"), "Level", kFineFps);
  board.Tap("r1");  // no box is open yet: the holding row takes it
  ASSERT_TRUE(RunUntil(board, "arrive", "r1", 1));
  const double landed = board.TimeOf("arrive", "r1");
  EXPECT_EQ(board.Events("arrive")[0].fields["slot"], "holding");
  // RunUntil stops right after the frame of the landing, so the slot is seen to be free at once,
  // before the screw reaches the box.
  SlotScrew* held = board.level().genericSlotController->slotScrews.front().get();
  EXPECT_FALSE(held->deposit);
  EXPECT_FALSE(held->filled);

  board.Run(1);
  const auto arrivals = board.Events("arrive");
  ASSERT_EQ(arrivals.size(), 2u);
  EXPECT_EQ(arrivals[1].fields["slot"], "box");
  // The hop is timed from the landing, not from the tap, and takes 0.655 s against 0.75 s for a
  // tapped screw.
  EXPECT_GE(arrivals[1].t - landed, 0.655 - 1e-6);
  EXPECT_LE(arrivals[1].t - landed, 0.655 + kFourFineFrames);
}

TEST(LevelHoldingRowLoss, FullRowLosesUnlessABoxChangeWillTakeAHeldScrew) {
  struct Case {
    const char* name;
    int winStreak;
    std::vector<const char*> taps;
    std::vector<std::string> reasons;
    bool won;
  };
  // In the first two cases two blue screws fill the row while the open red box still waits for
  // red, so nothing can move on its own. In the third, r1 and r2 reserve the whole box first; it
  // will leave, and the next one takes the blue screws.
  const std::vector<Case> cases = {
      {"row full, open box has room", 0, {"b1", "b2"}, {"normal"}, false},
      {"same with a win streak", 3, {"b1", "b2"}, {"streak"}, false},
      {"box fully reserved, next box takes the held colour", 0, {"r1", "r2", "b1", "b2"}, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BoardHarness board(LevelFixture("board/holding_row.json"));
    // Every case sets the streak, zero included, so none depends on what an earlier case left
    // behind.
    UserData::WinStreak(c.winStreak);
    board.Run(kBoxPlaced);
    for (const char* id : c.taps) board.Tap(id);
    // Long enough for the winning case to change boxes, move the held screws over and finish.
    board.Run(6);
    EXPECT_EQ(LoseReasons(board), c.reasons);
    EXPECT_EQ(board.Events("win").size(), c.won ? 1u : 0u);
    EXPECT_FALSE(board.level().dontShowKeepPlay);
  }
}

TEST(LevelLockOut, LossReasonFollowsTheScrewsLeftLocked) {
  struct Case {
    const char* fixture;
    const char* tap;
    std::vector<std::string> reasons;
  };
  // The last case loses twice, first for the full row and then for the ice, so both the order and
  // the number of losses count.
  const std::vector<Case> cases = {
      {"board/lock_ice.json", "s1", {"ice"}},
      {"board/lock_door.json", "s1", {"door"}},  // two doors close with the tap, two iced: door wins the tie
      {"board/lock_chain.json", "e1", {}},       // the chained screw is locked, but not for good
      {"board/double_lose.json", "b1", {"normal", "ice"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    std::vector<std::any> posted;
    BoardHarness board(LevelFixture(c.fixture));
    Listen(board, EventID::LevelLose, posted);
    board.Run(kBoxPlaced);
    board.Tap(c.tap);
    board.Run(1.5);
    EXPECT_EQ(LoseReasons(board), c.reasons);
    std::vector<std::string> payloads;
    // any_cast throws if the payload is of another type, so this also checks what type is posted
    // with the loss.
    for (const auto& payload : posted) payloads.push_back(LoseName(std::any_cast<TypeLose>(payload)));
    EXPECT_EQ(payloads, c.reasons);
    // The flag follows the last loss: "normal" alone leaves it false, while "normal" followed by
    // "ice" sets it.
    EXPECT_EQ(board.level().dontShowKeepPlay, !c.reasons.empty() && c.reasons.back() != "normal");
    EXPECT_EQ(board.level().gameRun, c.reasons.empty());
  }
}

TEST(LevelRefusedTap, RefusedTapReservesNothingAndLeavesObstaclesAlone) {
  std::string sameLayer = LevelFixture("board/cover.json");
  // Swaps the first "layer": 1, ten characters long, for layer 0. If the fixture no longer
  // contains that text, replace throws, so the case cannot pass unnoticed on an unchanged level.
  sameLayer.replace(sameLayer.find("\"layer\": 1"), 10, "\"layer\": 0");
  struct Case {
    const char* name;
    std::string level;
    double wait;
    std::vector<const char*> before;  // accepted taps first
    const char* screw;
    engine::Vec2 at;  // the press point when screw is null
    const char* reason;  // null: accepted
  };
  // In the last case nothing is waited for, so no box is open; b1 and b2 reserve the row's slots
  // and r1 has nowhere to go.
  const std::vector<Case> cases = {
      // The thin plate covers only the top point of the ring; the press is below it.
      {"covered at one ring point", LevelFixture("board/cover.json"), kBoxPlaced, {}, nullptr, {0, -0.3f}, "covered"},
      {"a plate on the same layer never covers", sameLayer, kBoxPlaced, {}, nullptr, {0, -0.3f}, nullptr},
      {"iced", LevelFixture("board/lock_ice.json"), kBoxPlaced, {}, "i1", {}, "not_ready"},
      {"no box yet and the row is reserved", LevelFixture("board/holding_row.json"), 0, {"b1", "b2"}, "r1", {},
       "no_slot"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BoardHarness board(c.level);
    board.Run(c.wait);
    for (const char* id : c.before) board.Tap(id);
    // The reservations are noted after the accepted taps and before the tap under test, so any
    // difference later is that tap's doing.
    std::vector<bool> reserved;
    for (const auto& slot : board.level().genericSlotController->slotScrews) reserved.push_back(slot->deposit);
    if (c.screw)
      board.Tap(c.screw);
    else
      board.TapAt(c.at);

    const auto taps = board.Events("tap");
    // A refused tap is traced too, so the count grows by one either way.
    ASSERT_EQ(taps.size(), c.before.size() + 1);
    const auto& tap = taps.back();
    if (!c.reason) {
      EXPECT_TRUE(tap.fields["accepted"]);
      continue;
    }
    EXPECT_FALSE(tap.fields["accepted"]);
    EXPECT_EQ(tap.fields["reason"], c.reason);
    // The screw's id is read from the trace because a tap by point names none. It must still be
    // enabled, or it could not be tapped again later.
    EXPECT_FALSE(board.screw(tap.fields["screw"].get<std::string>())->disable);
    // An accepted tap can crack ice or toggle doors elsewhere on the board; a refused one must not
    // count as a move.
    EXPECT_TRUE(board.Events("ice_break").empty());
    EXPECT_TRUE(board.Events("door_toggle").empty());
    std::vector<bool> after;
    for (const auto& slot : board.level().genericSlotController->slotScrews) after.push_back(slot->deposit);
    EXPECT_EQ(after, reserved);
  }
}

TEST(LevelTapGate, PopupsLossAndKeepPlayGateTheTapLoop) {
  BoardHarness board(LevelFixture("board/holding_row.json"));
  board.Run(kBoxPlaced);
  auto* popup = board.engine().CreateObject("PopupSetting");
  board.scene().host->allPopup.push_back(popup);

  board.Tap("r1");
  EXPECT_TRUE(board.Events("tap").empty()) << "a tap under an open popup";
  // The popup stays in the host's list; being inactive is enough to let taps through again.
  popup->SetActive(false);
  board.Tap("r1");
  EXPECT_EQ(board.Events("tap").size(), 1u);

  // The loss is posted directly, so the gate is tested without playing a level to its end.
  PostEvent(&board.level(), EventID::LevelLose, TypeLose::normal);
  board.Tap("r2");
  EXPECT_EQ(board.Events("tap").size(), 1u) << "a tap after the loss";
  PostEvent(&board.level(), EventID::KeepPLay);
  board.Tap("r2");
  EXPECT_EQ(board.Events("tap").size(), 2u);
}

TEST(LevelTapGate, HomePreviewHidesTheQueueAndRowAndTakesNoTaps) {
  BoardHarness board(LevelFixture("board/two_boxes.json"));
  board.Run(kBoxPlaced);
  board.level().ViewInHome();
  board.Tap("r1");
  EXPECT_TRUE(board.Events("tap").empty());
  const auto& root = board.level().transform();
  // Children 0 and 1 are the queue and the row, child 2 the board, which is what the preview still
  // shows.
  EXPECT_FALSE(root.GetChild(0)->gameObject().activeSelf());
  EXPECT_FALSE(root.GetChild(1)->gameObject().activeSelf());
  EXPECT_TRUE(root.GetChild(2)->gameObject().activeSelf());
}

TEST(LevelHammer, OnlyAPlateTapEndsHammerModeAndBreaksThePlate) {
  std::vector<std::any> hammerButton, screwColliders;
  BoardHarness board(LevelFixture("board/hammer.json"));
  Listen(board, EventID::SetStatusBtHammer, hammerButton);
  Listen(board, EventID::DeActiveRbScrew, screwColliders);
  board.Run(kBoxPlaced);
  const engine::Vec2 onPlate{0, 1};

  // The plate is tapped before hammer mode to show that the tap at the same point further down
  // works because of the mode, not the place.
  board.TapAt(onPlate);  // screw mode: a plate is not a target
  board.Run(0.5);
  EXPECT_NE(board.plate("glass"), nullptr);

  PostEvent(&board.level(), EventID::PowerUpHammer, FocusClick::panel);
  board.TapAt({3.5f, -5});  // empty space
  // In hammer mode a screw is no target: the tap leaves the mode on, does not disable the screw
  // and is not even traced as refused.
  board.Tap("f1");
  EXPECT_EQ(board.level().focusClick, FocusClick::panel);
  EXPECT_FALSE(board.screw("f1")->disable);
  EXPECT_TRUE(board.Events("tap").empty());
  EXPECT_TRUE(hammerButton.empty());

  board.TapAt(onPlate);
  EXPECT_EQ(board.level().focusClick, FocusClick::screw);
  // One plate tap posts each event once: false for the hammer button and true for the screws'
  // colliders.
  ASSERT_EQ(hammerButton.size(), 1u);
  EXPECT_FALSE(std::any_cast<bool>(hammerButton[0]));
  ASSERT_EQ(screwColliders.size(), 1u);
  EXPECT_TRUE(std::any_cast<bool>(screwColliders[0]));
  // The plate is gone only after a short while, so the lookup has to wait for the break to finish.
  board.Run(0.4);
  EXPECT_EQ(board.plate("glass"), nullptr);

  board.Tap("h1");  // the broken plate's screws stay and are collected as usual
  const auto taps = board.Events("tap");
  ASSERT_FALSE(taps.empty());
  EXPECT_TRUE(taps.back().fields["accepted"]);
}
