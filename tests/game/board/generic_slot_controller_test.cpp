/*
 * Drives a row of holding slots through a real engine instance and checks which slots count as
 * open, how the row answers queries about them and how it brings reserve slots into play. Each
 * test builds a RowBoard, which assembles the objects, activates them and steps one frame, so the
 * row is set up before the first check. Tests then write slot states directly, or open slots by a
 * posted event or a direct call, and step engine time past the delays and slides. Reserve means
 * the slots whose objects are still inactive, so total minus active.
 */
#include "game/board/generic_slot_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "game/board/screw.h"
#include "game/board/slot_screw.h"
#include "game/gameplay/board_host.h"
#include "game/state/event_dispatcher.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

using namespace boltbox;
using engine::Vec3;

namespace {

constexpr double kFps = 60;
// Added to waits as slack, so that a timer due exactly at the end of a wait still gets a step in
// which to fire.
constexpr double kFrame = 1 / kFps;

class Probe : public engine::Component {};

// A holding row as a level lays it out: its slot objects as children, the first `active` of them
// active. The row finds its slots itself.
struct RowBoard {
  std::vector<double> allActivePosts;  // outlives the engine
  engine::Engine engine{engine::EngineOptions{.seed = 1, .assetsFolder = BOLTBOX_ASSETS_DIR}};
  GenericSlotController* row = nullptr;
  std::vector<SlotScrew*> slots;

  // `xs` gives local x positions for the first slots; slots beyond its length keep their default
  // position. The listener registered here captures `this`, so a board must stay at the address
  // where it was built.
  RowBoard(int total, int active, Vec3 at = {1, -2, 0.5f}, bool withAnchor = false, const std::vector<float>& xs = {}) {
    if (withAnchor) {
      auto* scene = engine.CreateObject("GamePlay");
      auto* anchor = engine.CreateObject("posGenericSlot", &scene->transform());
      anchor->transform().setPosition({3, 4.6f, 0});
      scene->AddComponent<BoardHost>()->posGenericSlot = &anchor->transform();
    }
    auto* probe = engine.CreateObject("Probe")->AddComponent<Probe>();
    RegisterListener(probe, EventID::AllSlotGenericIsActive,
                     EventCallback::Make(probe, "all", [this](const std::any&) { allActivePosts.push_back(engine.time().time); }));
    auto* object = engine.CreateObject("HoldingRow");
    // Kept inactive while the slots are added and the reserve ones switched off, so the row first
    // wakes with its whole set of children in their starting states.
    object->SetActive(false);
    object->transform().setPosition(at);
    row = object->AddComponent<GenericSlotController>();
    for (int i = 0; i < total; ++i) {
      auto* slotObject = engine.CreateObject("Hold" + std::to_string(i), &object->transform());
      if (static_cast<std::size_t>(i) < xs.size()) slotObject->transform().setLocalPosition({xs[static_cast<std::size_t>(i)], 0, 0});
      auto* slot = slotObject->AddComponent<SlotScrew>();
      slot->inBox = false;
      slot->slotInBox = false;
      slots.push_back(slot);
      if (i >= active) slotObject->SetActive(false);
    }
    object->SetActive(true);
    engine.RunFrames(1, kFps);
  }

  // Puts a screw in a slot by writing the state directly, with no flight. `deposit` marks the slot
  // as taken and `filled` marks the screw as landed; a test that wants a screw still on its way
  // sets `deposit` alone. The screw is neither moved nor parented to the slot, so tests that check
  // positions do that themselves.
  Screw* Occupy(int index, ColorScrew color) {
    auto* screw = engine.CreateObject("screw" + std::to_string(index))->AddComponent<Screw>();
    screw->colorScrew = color;
    SlotScrew* slot = slots.at(static_cast<std::size_t>(index));
    slot->deposit = true;
    slot->filled = true;
    slot->screw = screw;
    return screw;
  }

  int ActiveCount() const { return static_cast<int>(row->slotScrews.size()); }
  void Run(double seconds) { engine.RunSeconds(seconds, kFps); }
  void Post(EventID id) { PostEvent(row, id); }
};

TEST(GenericSlotRow, StartsWithItsActiveSlotsInOrderAndRegistersAsTheRow) {
  RowBoard b(5, 3);
  EXPECT_EQ(GenericSlotController::instance, b.row);
  ASSERT_EQ(b.row->allGenericSlot.size(), 5u);
  ASSERT_EQ(b.ActiveCount(), 3);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(b.row->slotScrews[i].get(), b.slots[i]);
  EXPECT_EQ(b.row->transform().position(), Vec3(1, -2, 0.5f)) << "without a gameplay scene the row stays put";
}

// The anchor stands at x 3 but the row ends at x 0: it takes its height from the anchor, while x
// comes from centring the open slots, which all sit at local x 0 here.
TEST(GenericSlotRow, LinesUpUnderTheRowAnchor) {
  RowBoard b(4, 3, {1, -2, 0.5f}, /*withAnchor=*/true);
  EXPECT_EQ(b.row->transform().position(), Vec3(0, 4.6f, 0));
}

TEST(GenericSlotRow, SlotQueriesFollowListOrderAndSlotStates) {
  RowBoard b(5, 4);
  auto* row = b.row;
  const auto& slots = b.slots;
  EXPECT_EQ(row->GetSlot(), slots[0]);
  EXPECT_FALSE(row->CheckFullSlot());

  Screw* blue = b.Occupy(0, ColorScrew::blue);
  slots[1]->deposit = true;  // a screw on its way
  Screw* red = b.Occupy(2, ColorScrew::red);
  Screw* blue2 = b.Occupy(3, ColorScrew::blue);
  EXPECT_EQ(row->GetSlot(), nullptr) << "reserved slots are taken";
  EXPECT_FALSE(row->CheckFullSlot()) << "a screw still in flight leaves its slot unfilled";

  // Results come in row order, not in the order of the colours asked for: red then blue still
  // lists slot 0 (blue) before slot 2 (red). Slot 1 is reserved but holds no screw, so it is left
  // out.
  EXPECT_EQ(row->GetSlotHasScrew(ColorScrew::blue, ColorScrew::none), (std::vector<SlotScrew*>{slots[0], slots[3]}));
  EXPECT_EQ(row->GetSlotHasScrew(ColorScrew::red, ColorScrew::blue),
            (std::vector<SlotScrew*>{slots[0], slots[2], slots[3]}));
  EXPECT_TRUE(row->GetSlotHasScrew(ColorScrew::green, ColorScrew::none).empty());
  EXPECT_EQ(row->GetAllScrew(), (std::vector<Screw*>{blue, red, blue2}));

  // Fullness depends on the `filled` flags of the open slots, not on screws being present: slot 1
  // still has none. Slot 4 is inactive and does not count.
  slots[1]->filled = true;
  EXPECT_TRUE(row->CheckFullSlot());
  slots[2]->ResetData();
  EXPECT_EQ(row->GetSlot(), slots[2]) << "a freed slot is taken again in place";
}

TEST(GenericSlotRow, RowWithoutActiveSlotsCountsAsFull) {
  RowBoard b(2, 0);
  EXPECT_TRUE(b.row->CheckFullSlot());
  EXPECT_EQ(b.row->GetSlot(), nullptr);
}

// Hole power-up: slots open one at a time while more than two stay in reserve for keep play.
TEST(GenericSlotRow, HolePowerUpOpensSlotsAndKeepsTwoInReserve) {
  // Worked through: 6 slots with 3 open leave 3 in reserve, so one opens, 2 remain and the event
  // is posted. With 7 slots the first use leaves 3 and posts nothing, the second leaves 2 and
  // posts. With 5 slots the reserve is already 2, so nothing opens, yet the event is still posted.
  const struct {
    int total;
    int active;
    std::vector<int> activeAfterEachUse;
    std::vector<bool> postedAfterEachUse;
  } cases[] = {
      {6, 3, {4}, {true}},
      {7, 3, {4, 5}, {false, true}},
      {5, 3, {3}, {true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.total) + " slots, " + std::to_string(c.active) + " active");
    RowBoard b(c.total, c.active);
    for (std::size_t use = 0; use < c.activeAfterEachUse.size(); ++use) {
      // Comparing with the count before the use keeps earlier posts out of the result. No frame is
      // run after the post, so the slot list must have grown by the time the call returns.
      const std::size_t before = b.allActivePosts.size();
      b.Post(EventID::PowerUpHole);
      EXPECT_EQ(b.ActiveCount(), c.activeAfterEachUse[use]) << "use " << use;
      EXPECT_EQ(b.allActivePosts.size() > before, c.postedAfterEachUse[use]) << "use " << use;
    }
    const int open = c.activeAfterEachUse.back();
    for (int i = 0; i < c.total; ++i)
      EXPECT_EQ(b.slots[static_cast<std::size_t>(i)]->gameObject().activeSelf(), i < open) << "slot " << i;
    for (int i = c.active; i < open; ++i)
      EXPECT_EQ(b.row->slotScrews[static_cast<std::size_t>(i)].get(), b.slots[static_cast<std::size_t>(i)]);
  }
}

// The zoom peaks at 1.35 after 0.225 s and is back at exactly 1 after another 0.125 s, so 0.35 s
// in total.
TEST(GenericSlotRow, NewSlotZoomsInAndSettles) {
  RowBoard b(6, 3);
  const SlotScrew* opened = b.slots[3];
  b.row->BonusSlot();
  b.Run(0.225 + kFrame);
  EXPECT_NEAR(opened->transform().localScale().x, 1.35f, 0.02f);
  EXPECT_NEAR(opened->transform().localScale().y, 1.35f, 0.02f);
  b.Run(0.125 + kFrame);
  EXPECT_EQ(opened->transform().localScale(), Vec3::One());
}

// The midpoint of the open slots, in world x.
float OpenMiddle(const GenericSlotController& row) {
  float left = 1e9f, right = -1e9f;
  for (const auto& slot : row.slotScrews) {
    left = std::min(left, slot->transform().position().x);
    right = std::max(right, slot->transform().position().x);
  }
  return (left + right) / 2;
}

TEST(GenericSlotRow, OpenSlotsStayCentredAsTheHoleAndKeepPlayOpenMoreAndLandedScrewsFollowTheirSlot) {
  // The game's default row: five open, centred, then 3, -3 and 4 in reserve.
  RowBoard b(8, 5, {}, /*withAnchor=*/true, {-2, -1, 0, 1, 2, 3, -3, 4});
  EXPECT_FLOAT_EQ(OpenMiddle(*b.row), 0);
  Screw* seated = b.Occupy(0, ColorScrew::red);
  seated->transform().SetParent(&b.slots[0]->transform());
  seated->transform().setLocalPosition({});
  // World x of slot 1 before the slide, which is -1 because the row is still at x 0.
  const float oldSecond = b.slots[1]->transform().position().x;

  b.Post(EventID::PowerUpHole);  // opens the slot at 3
  b.Run(GenericSlotController::kCentreTime + kFrame);
  EXPECT_NEAR(OpenMiddle(*b.row), 0, 1e-4f) << "six open slots, centred";
  // The open slots now span local -2 to 3, whose middle is 0.5, so the row moves to -0.5 to bring
  // that middle to world 0.
  EXPECT_NEAR(b.row->transform().position().x, -0.5f, 1e-4f);
  EXPECT_NEAR(seated->transform().position().x, b.slots[0]->transform().position().x, 1e-4f) << "rides its slot";

  // A screw that set off before the slide lands where its slot was, then catches up with it.
  Screw* late = b.Occupy(1, ColorScrew::blue);
  late->transform().setPosition({oldSecond, 4.6f, 0});
  // Parenting keeps the world position: the screw is at -1 and its slot has moved to -1.5, which
  // leaves a local offset of 0.5 for the catch-up to remove.
  late->transform().SetParent(&b.slots[1]->transform());
  EXPECT_NEAR(late->transform().localPosition().x, 0.5f, 1e-4f);
  b.Run(0.5);
  EXPECT_NEAR(late->transform().position().x, b.slots[1]->transform().position().x, 0.01f);

  b.row->BonusSlotKeepPlay();  // opens the slots at -3 and 4
  b.Run(0.9 + GenericSlotController::kCentreTime + 2 * kFrame);
  ASSERT_EQ(b.ActiveCount(), 8);
  EXPECT_NEAR(OpenMiddle(*b.row), 0, 1e-4f);
  // Local -3 to 4 has its middle at 0.5 as well, so the row does not need to move again.
  EXPECT_NEAR(b.row->transform().position().x, -0.5f, 1e-4f);
}

TEST(GenericSlotRow, KeepPlayIsOfferedOnlyWithAtLeastTwoSlotsInReserve) {
  const struct {
    int total;
    int active;
    bool offered;
  } cases[] = {{5, 3, true}, {4, 3, false}, {3, 3, false}, {8, 3, true}};
  for (const auto& c : cases) {
    RowBoard b(c.total, c.active);
    EXPECT_EQ(b.row->CheckKeepPlay(), c.offered) << c.total << " slots, " << c.active << " active";
  }
}

// The first call takes the reserve from 5 to 3, which is still above two, so no event is posted.
// The second takes it to 1, which posts the event and ends the keep play offer.
TEST(GenericSlotRow, KeepPlayOpensTwoSlotsNineTenthsOfASecondLater) {
  RowBoard b(8, 3);
  const double start = b.engine.time().time;
  b.row->BonusSlotKeepPlay();
  b.Run(0.9 - 2 * kFrame);
  EXPECT_EQ(b.ActiveCount(), 3) << "the new slots do not exist yet";
  b.Run(3 * kFrame);
  ASSERT_EQ(b.ActiveCount(), 5);
  EXPECT_EQ(b.row->slotScrews[3].get(), b.slots[3]);
  EXPECT_EQ(b.row->slotScrews[4].get(), b.slots[4]);
  EXPECT_TRUE(b.allActivePosts.empty()) << "three slot objects are still in reserve";
  EXPECT_TRUE(b.row->CheckKeepPlay());

  b.row->BonusSlotKeepPlay();
  b.Run(0.9 + kFrame);
  EXPECT_EQ(b.ActiveCount(), 7);
  ASSERT_EQ(b.allActivePosts.size(), 1u) << "the hole power-up has nothing left to open";
  EXPECT_NEAR(b.allActivePosts[0] - start, 0.9 + 0.9 + kFrame, 4 * kFrame);
  EXPECT_FALSE(b.row->CheckKeepPlay());
}

// With one slot in reserve keep play is not offered, but the call itself does not insist on two:
// it opens the single slot left and posts the event.
TEST(GenericSlotRow, KeepPlayOpensWhatIsLeft) {
  RowBoard b(4, 3);
  b.row->BonusSlotKeepPlay();
  b.Run(0.9 + kFrame);
  EXPECT_EQ(b.ActiveCount(), 4);
  EXPECT_EQ(b.allActivePosts.size(), 1u);
}

}  // namespace
