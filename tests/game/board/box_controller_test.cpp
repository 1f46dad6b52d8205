/*
 * Plays the box queue of a level from first placement to the win, with simulated time at 60 frames
 * a second. Build lays out the queue, its position points and the holding row, then activates them
 * together; tests reserve slots through Tap or Hold and run the clock past the moment of interest.
 * Trace events and two posted game events go into one list of timed records, which shows what
 * happened and when. Most waits are sums of the game's own durations plus a few frames of slack,
 * so they follow if those durations change.
 */
#include "game/board/box_controller.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <variant>
#include <vector>

#include "game/board/board_trace.h"
#include "game/board/box_screw.h"
#include "game/board/generic_slot_controller.h"
#include "game/board/screw.h"
#include "game/board/slot_screw.h"
#include "game/gameplay/board_host.h"
#include "game/gameplay/level_controller.h"
#include "game/state/event_dispatcher.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/shape_renderer.h"

using namespace boltbox;
using engine::Vec3;

namespace {

constexpr double kFps = 60;
constexpr double kFrame = 1 / kFps;
// Tween and timer hand-offs each cost at most a frame.
constexpr double kSlack = 3 * kFrame;
constexpr float kTapTime = LevelController::TimeScrewMovement;
// A tapped screw turns out, flies and turns in before its slot counts as filled.
constexpr double kTapToArrival = Screw::kScrewOutTime + kTapTime + Screw::kScrewInTime;
// The lid comes down first and the closing animation follows; the queue advances after both.
constexpr double kCloseTime = BoxScrew::kLidTime + BoxScrew::kCloseAnimationTime;

// By index: 0 is the entry where boxes wait, 1 is on deck, 2 the open centre and 3 the exit.
const std::vector<Vec3> kPosSingle = {{-6, 0, 0}, {-3, 0, 0}, {0, 0, 0}, {7, 0, 0}};
// Places used in tool-box mode: 0 for the second box, 1 for the current box moved aside, 2 the
// second box's exit and 3 the current box's exit.
const std::vector<Vec3> kPosMultiple = {{1.6f, 0, 0}, {-1.6f, 0, 0}, {8, 1, 0}, {9, 0, 0}};

// The slot types run from left to right, and their positions become the slot indexes.
struct BoxLayout {
  ColorScrew color;
  std::vector<TypeScew> slots;
};

// The time is engine time in seconds, so differences between records can be compared with the
// game's durations.
struct Record {
  double t;
  std::string event;
  nlohmann::json fields;
};

// Receives the game events the queue posts.
class Probe : public engine::Component {};

// The normal type alone is a circle, so a test can recognise the plain icon by the kind of shape
// held.
engine::Shape IconOf(TypeScew type) {
  switch (type) {
    case TypeScew::normal: return engine::CircleShape{0.32f};
    case TypeScew::diamond: return engine::PolygonShape{{{0, 0.3f}, {0.3f, 0}, {0, -0.3f}, {-0.3f, 0}}};
    case TypeScew::star: return engine::PolygonShape{{{0, 0.35f}, {0.1f, 0.1f}, {0.35f, 0}, {0.1f, -0.1f}, {0, -0.35f}}};
    case TypeScew::triangle: return engine::PolygonShape{{{0, 0.3f}, {0.3f, -0.3f}, {-0.3f, -0.3f}}};
  }
  return engine::CircleShape{};
}

// The box queue and holding row of a level, laid out as the level builder lays them out, with
// screws made on demand and a stand-in for the level controller's tap and arrival handling.
class BoxControllerBoard : public ::testing::Test {
 protected:
  std::vector<Record> records;  // outlives the engine: the trace and probes write here
  engine::Engine engine{engine::EngineOptions{.seed = 1, .assetsFolder = BOLTBOX_ASSETS_DIR}};
  engine::GameObject* root = nullptr;
  engine::GameObject* board = nullptr;
  BoxController* queue = nullptr;
  GenericSlotController* row = nullptr;
  std::vector<BoxScrew*> boxes;
  std::vector<SlotScrew*> holding;
  int screwCount = 0;

  BoxControllerBoard() {
    engine.AddSystem<BoardTrace>([this](std::string_view event, const nlohmann::json& fields) {
      records.push_back({engine.time().time, std::string(event), fields});
    });
    auto* probe = engine.CreateObject("Probe")->AddComponent<Probe>();
    const std::pair<EventID, std::string> posted[] = {{EventID::LevelWin, "LevelWin"},
                                                      {EventID::SetStatusBtToolBox, "SetStatusBtToolBox"}};
    for (const auto& [id, name] : posted) {
      // Posted events enter the same list as the trace, so Named and TimeOf find both. The name is
      // captured by value because the array it comes from is gone once the constructor returns.
      RegisterListener(probe, id, EventCallback::Make(probe, name, [this, name](const std::any&) {
                         // Where the last box of the queue stands at that moment.
                         nlohmann::json fields = nlohmann::json::object();
                         // Noted while the event is handled, since the box moves on to its exit
                         // afterwards and a later look would miss where it stood.
                         if (!boxes.empty()) fields["last"] = {boxes.back()->transform().position().x, boxes.back()->transform().position().y};
                         records.push_back({engine.time().time, name, fields});
                       }));
    }
  }

  void Build(const std::vector<BoxLayout>& layouts, int holdingSlots = 5, int activeHolding = 5) {
    root = engine.CreateObject("Level");
    // Inactive until everything is linked, so that no component starts with empty lists or without
    // its holding row.
    root->SetActive(false);
    auto* queueObject = engine.CreateObject("BoxQueue", &root->transform());
    queue = queueObject->AddComponent<BoxController>();
    auto* boxGroup = engine.CreateObject("Boxes", &queueObject->transform());
    // The order of the points is kept, because their index decides what each position is used for.
    auto addPoints = [&](const char* name, const std::vector<Vec3>& points, auto& into) {
      auto* group = engine.CreateObject(name, &queueObject->transform());
      for (std::size_t i = 0; i < points.size(); ++i) {
        auto* point = engine.CreateObject(name + std::to_string(i), &group->transform());
        point->transform().setLocalPosition(points[i]);
        into.push_back(&point->transform());
      }
    };
    addPoints("PosSingle", kPosSingle, queue->posSingle);
    addPoints("PosMultiple", kPosMultiple, queue->posMultiple);
    for (std::size_t b = 0; b < layouts.size(); ++b) {
      // Layout order is queue order, so boxes[b] is the box that the trace reports as number b.
      boxes.push_back(AddBox(*boxGroup, layouts[b], b));
      queue->boxs.emplace_back(boxes.back());
    }

    auto* rowObject = engine.CreateObject("HoldingRow", &root->transform());
    row = rowObject->AddComponent<GenericSlotController>();
    for (int i = 0; i < holdingSlots; ++i) {
      auto* slotObject = engine.CreateObject("Hold" + std::to_string(i), &rowObject->transform());
      // Slots stand 1.2 apart starting at -3: -3, -1.8, -0.6 and so on.
      slotObject->transform().setLocalPosition({-3.0f + 1.2f * static_cast<float>(i), 0, 0});
      auto* slot = slotObject->AddComponent<SlotScrew>();
      slot->inBox = false;
      slot->slotInBox = false;
      row->allGenericSlot.emplace_back(slot);
      holding.push_back(slot);
      // Slots past activeHolding stay in the row's list but are switched off.
      if (i >= activeHolding) slotObject->SetActive(false);
    }
    queue->genericSlot = row;
    board = engine.CreateObject("Board", &root->transform());
    root->SetActive(true);
    // This one frame lets the components start, so the delay before the first boxes are placed is
    // measured from about here.
    engine.RunFrames(1, kFps);
  }

  BoxScrew* AddBox(engine::GameObject& group, const BoxLayout& layout, std::size_t index) {
    auto* object = engine.CreateObject("Box" + std::to_string(index), &group.transform());
    object->AddComponent<engine::ShapeRenderer>()->setShape(engine::RoundedRectShape{{3, 1.2f}, 0.2f});
    auto* box = object->AddComponent<BoxScrew>();
    box->color = layout.color;
    box->typeScews = layout.slots;
    box->spriteSlot = {IconOf(TypeScew::normal), IconOf(TypeScew::diamond), IconOf(TypeScew::star),
                       IconOf(TypeScew::triangle)};
    auto* slots = engine.CreateObject("Slots", &object->transform());
    for (std::size_t i = 0; i < layout.slots.size(); ++i) {
      auto* slotObject = engine.CreateObject("Slot" + std::to_string(i), &slots->transform());
      // Slots are one unit apart from -1, so three of them are centred on the box.
      slotObject->transform().setLocalPosition({-1.0f + static_cast<float>(i), 0, 0});
      slotObject->AddComponent<engine::ShapeRenderer>()->setShape(IconOf(layout.slots[i]));
      box->slotScrews.emplace_back(slotObject->AddComponent<SlotScrew>());
    }
    auto* cover = engine.CreateObject("Cover", &object->transform());
    // The lid waits hidden above the box. When the box closes it is shown and brought down to the
    // cover point at 0.6.
    cover->transform().setLocalPosition({0, 3, 0});
    cover->SetActive(false);
    box->boxCover = cover;
    auto* coverPoint = engine.CreateObject("CoverPoint", &object->transform());
    coverPoint->transform().setLocalPosition({0, 0.6f, 0});
    box->posBoxCover = &coverPoint->transform();
    auto* animator = object->AddComponent<engine::anim::SkeletonAnimation>("box");
    // Off until the lid is on; closing switches it on and off again.
    animator->setEnabled(false);
    box->animator = animator;
    return box;
  }

  Screw* AddScrew(ColorScrew color, TypeScew type = TypeScew::normal) {
    // The counter is raised here, so the first screw is named s0 but placed with the count 1, at x
    // = -2.5.
    const std::string id = std::string("s") + std::to_string(screwCount++);
    auto* object = engine.CreateObject(id, &board->transform());
    object->setTag("Screw");
    object->transform().setPosition({static_cast<float>(screwCount) * 0.5f - 3, -4, 0});
    engine.CreateObject("Body", &object->transform())->AddComponent<engine::anim::SkeletonAnimation>("screw");
    engine.CreateObject("Head", &object->transform())->AddComponent<engine::ShapeRenderer>()->setShape(engine::CircleShape{0.3f});
    object->AddComponent<engine::Rigidbody2D>()->setBodyType(engine::RigidbodyType2D::Kinematic);
    object->AddComponent<engine::CircleCollider2D>()->setRadius(0.3f);
    auto* screw = object->AddComponent<Screw>();
    screw->colorScrew = color;
    screw->typeScew = type;
    return screw;
  }

  // A screw that has already arrived in holding slot `index`.
  Screw* Hold(int index, ColorScrew color, TypeScew type = TypeScew::normal) {
    auto* screw = AddScrew(color, type);
    // An index outside the row throws here instead of touching a wrong slot.
    SlotScrew* slot = holding.at(static_cast<std::size_t>(index));
    screw->disable = true;
    screw->transform().SetParent(&slot->transform(), false);
    // Centres the screw on its slot after the change of parent.
    screw->transform().setLocalPosition({});
    // A slot has two stages: deposit means it is reserved, filled means the screw has arrived. A
    // held screw needs both, plus the link to itself.
    slot->deposit = true;
    slot->filled = true;
    slot->screw = screw;
    return screw;
  }

  // What an accepted tap does for a box slot: reserve, fly in 0.2 s, fill, close the box when full.
  void Tap(Screw* screw, SlotScrew* slot) {
    // A null slot ends this helper but not the calling test, and no screw is sent.
    ASSERT_NE(slot, nullptr);
    // Reserved before the flight begins, so the slot is not offered to another screw on its way.
    slot->deposit = true;
    const engine::Ref<SlotScrew> target(slot);
    screw->SetNewPos(slot, kTapTime, false, [this, target] {
      // The slot must be filled before the queue is asked whether the box is full, otherwise the
      // last screw would never close it.
      target->SetFilled();
      if (queue->CheckFullSlot()) queue->NextBox();
    }, nullptr);
  }

  // Taps a matching new screw into every free slot of the box.
  void TapToFill(BoxScrew* box) {
    for (const auto& slot : box->slotScrews) {
      // Reserved slots are skipped, so a partly taken box can be topped up without sending two
      // screws to one slot.
      if (slot->deposit) continue;
      Tap(AddScrew(box->color, slot->typeScew), slot.get());
    }
  }

  void Run(double seconds) { engine.RunSeconds(seconds, kFps); }
  double Now() const { return engine.time().time; }
  void Post(EventID id) { PostEvent(queue, id); }

  // Returns copies in the order they happened.
  std::vector<Record> Named(std::string_view event) const {
    std::vector<Record> out;
    for (const auto& r : records)
      if (r.event == event) out.push_back(r);
    return out;
  }
  // Time of the only record of that event (fails the test on none or several).
  double TimeOf(std::string_view event) const {
    // Gives -1 when there is no such record and the first one when there are several; the check
    // has failed by then in both cases.
    const auto found = Named(event);
    EXPECT_EQ(found.size(), 1u) << event;
    return found.empty() ? -1 : found.front().t;
  }

  Vec3 WorldOf(const engine::Ref<engine::Transform>& point) const { return point->position(); }
  // Compares x and y and leaves depth out.
  static void ExpectAt(const BoxScrew* box, Vec3 world, const char* what) {
    const Vec3 p = box->transform().position();
    EXPECT_NEAR(p.x, world.x, 1e-4) << what;
    EXPECT_NEAR(p.y, world.y, 1e-4) << what;
  }
};

TEST_F(BoxControllerBoard, FirstBoxesArePlacedHalfASecondAfterStart) {
  Build({{ColorScrew::red, {TypeScew::normal}}, {ColorScrew::blue, {TypeScew::normal}}, {ColorScrew::green, {TypeScew::normal}}});
  const double start = Now();
  for (auto* box : boxes) ExpectAt(box, WorldOf(queue->posSingle[0]), "every box waits at entry 0");

  Screw* red = AddScrew(ColorScrew::red);
  // Stops two frames before placement is due; the next run of three frames carries the clock past
  // it.
  Run(BoxController::kPlaceFirstBoxesDelay - 2 * kFrame);
  EXPECT_FALSE(queue->currentBox);
  EXPECT_EQ(queue->GetSlot(red), nullptr) << "before placement every screw goes to the holding row";
  // The count stays 0 until placement and then covers the whole queue, not just the boxes already
  // moved.
  EXPECT_EQ(queue->countBox, 0);

  Run(3 * kFrame);
  // A box accepts screws as soon as it is placed, while it is still moving in, so several tests
  // tap one frame after placement.
  ASSERT_EQ(queue->currentBox.get(), boxes[0]) << "the first box opens before it arrives";
  EXPECT_EQ(queue->countBox, 3);
  EXPECT_EQ(queue->GetSlot(red), boxes[0]->slotScrews[0].get());
  const auto opened = Named("box_open");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].fields, (nlohmann::json{{"box", 0}, {"color", "red"}}));
  EXPECT_NEAR(opened[0].t - start, BoxController::kPlaceFirstBoxesDelay, kSlack);

  // Placement moves two boxes, the first to the centre and the second on deck. The third stays at
  // the entry.
  Run(queue->timeMoveBox + kSlack);
  ExpectAt(boxes[0], WorldOf(queue->posSingle[2]), "box 0 open in the centre");
  ExpectAt(boxes[1], WorldOf(queue->posSingle[1]), "box 1 on deck");
  ExpectAt(boxes[2], WorldOf(queue->posSingle[0]), "box 2 still waiting");
}

TEST_F(BoxControllerBoard, QueuePointsLineUpWithTheBoxAnchor) {
  auto* scene = engine.CreateObject("GamePlay");
  auto* anchor = engine.CreateObject("posBox", &scene->transform());
  anchor->transform().setPosition({2, 6.6f, 0});
  // The anchor has to exist before Build, because the queue lines up with it while starting.
  scene->AddComponent<BoardHost>()->posBox = &anchor->transform();
  Build({{ColorScrew::red, {TypeScew::normal}}});

  for (const auto* points : {&queue->posSingle, &queue->posMultiple}) {
    for (std::size_t i = 0; i < points->size(); ++i) {
      const Vec3 p = (*points)[i]->position();
      const Vec3 authored = (points == &queue->posSingle ? kPosSingle : kPosMultiple)[i];
      // The anchor's x of 2 is ignored and its height replaces the authored one, including the 1
      // given to one of the exits.
      EXPECT_EQ(p, Vec3(authored.x, 6.6f, 0)) << "point " << i << " keeps its x only";
    }
  }
  ExpectAt(boxes[0], {-6, 6.6f, 0}, "boxes start at the aligned entry 0");
}

TEST_F(BoxControllerBoard, OneBoxQueueIsWonAtTheEndOfItsClosingAnimation) {
  Build({{ColorScrew::red, {TypeScew::normal, TypeScew::normal}}});
  Run(BoxController::kPlaceFirstBoxesDelay + kFrame);
  TapToFill(boxes[0]);
  const double tapped = Now();

  // Runs until both screws are in; the last arrival finds the box full and closes it.
  Run(kTapToArrival + kSlack);
  const double closeStart = TimeOf("box_close");
  EXPECT_NEAR(closeStart - tapped, kTapToArrival, kSlack);
  const auto closed = Named("box_close");
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_EQ(closed[0].fields, (nlohmann::json{{"box", 0}, {"color", "red"}}));
  // From here until the next box opens there is nowhere for a tapped screw to go but the holding
  // row.
  EXPECT_FALSE(queue->currentBox) << "no open box while it closes";
  EXPECT_TRUE(boxes[0]->boxCover->activeSelf()) << "the lid shows as it starts to come down";
  EXPECT_TRUE(Named("LevelWin").empty());

  Run(BoxScrew::kLidTime + kSlack);
  EXPECT_TRUE(boxes[0]->animator->enabled()) << "the closing animation plays once the lid is on";
  // The state and its current track are checked for null first, since the name is read through
  // both.
  ASSERT_NE(boxes[0]->animator->state(), nullptr);
  ASSERT_NE(boxes[0]->animator->state()->GetCurrent(0), nullptr);
  EXPECT_EQ(boxes[0]->animator->state()->GetCurrent(0)->name(), "box_close");
  EXPECT_EQ(boxes[0]->boxCover->transform().position(), boxes[0]->posBoxCover->position());
  EXPECT_TRUE(Named("LevelWin").empty());

  Run(BoxScrew::kCloseAnimationTime);
  const double won = TimeOf("LevelWin");
  // The small tolerance downwards allows for rounding in summed frame times; upwards the win may
  // be late by the slack.
  EXPECT_GE(won - closeStart, kCloseTime - 1e-4);
  EXPECT_LE(won - closeStart, kCloseTime + kSlack);
  const Vec3 centre = WorldOf(queue->posSingle[2]);
  const auto wins = Named("LevelWin");
  ASSERT_EQ(wins.size(), 1u);
  EXPECT_EQ(wins[0].fields["last"], (nlohmann::json{centre.x, centre.y}))
      << "the box still stands in the centre when the level is won";
  EXPECT_FALSE(boxes[0]->animator->enabled());
  EXPECT_EQ(boxes[0]->transform().localScale(), Vec3::One());
  // The index now equals the number of boxes, meaning the queue is used up.
  EXPECT_EQ(queue->indexBoxSlected, 1);

  // Leaving for the exit takes 1.35 times the normal move.
  Run(queue->timeMoveBox * 1.35 + kSlack);
  ExpectAt(boxes[0], WorldOf(queue->posSingle.back()), "then it leaves to the exit position");
  // The win must not be posted again when the box reaches the exit.
  EXPECT_EQ(Named("LevelWin").size(), 1u);
}

TEST_F(BoxControllerBoard, ClosedBoxMakesWayForTheNextWhichPullsWaitingScrews) {
  Build({{ColorScrew::red, {TypeScew::normal}},
         {ColorScrew::blue, {TypeScew::normal, TypeScew::normal}},
         {ColorScrew::green, {TypeScew::normal}}});
  // Blue, green, blue: the two screws wanted by box 1 are split by one meant for box 2.
  Screw* heldBlue = Hold(0, ColorScrew::blue);
  Hold(1, ColorScrew::green);
  Screw* heldBlue2 = Hold(2, ColorScrew::blue);
  Run(BoxController::kPlaceFirstBoxesDelay + kFrame);
  TapToFill(boxes[0]);
  Run(kTapToArrival + kSlack);
  const double closeStart = TimeOf("box_close");

  Run(kCloseTime + kSlack);
  EXPECT_EQ(queue->indexBoxSlected, 1) << "the queue advances when the animation ends";
  // A following box opens later than the first one did: it has to reach the centre before it takes
  // screws.
  EXPECT_FALSE(queue->currentBox) << "box 1 opens only on arrival";
  EXPECT_TRUE(Named("LevelWin").empty());

  Run(queue->timeMoveBox + kSlack);
  ASSERT_EQ(queue->currentBox.get(), boxes[1]);
  const auto opened = Named("box_open");
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1].fields, (nlohmann::json{{"box", 1}, {"color", "blue"}}));
  // From the start of closing to the next opening is the lid, the animation and one box move.
  EXPECT_NEAR(opened[1].t - closeStart, kCloseTime + queue->timeMoveBox, kSlack);
  ExpectAt(boxes[1], WorldOf(queue->posSingle[2]), "box 1 in the centre");
  ExpectAt(boxes[2], WorldOf(queue->posSingle[1]), "box 2 moved on deck");
  // The reservation is dropped when the screw sets off, not when it lands, so the row has room
  // again during the flight.
  EXPECT_FALSE(holding[0]->deposit) << "a pulled screw frees its holding slot at once";
  EXPECT_FALSE(holding[2]->deposit);
  EXPECT_TRUE(holding[1]->filled) << "the green screw keeps waiting";
  EXPECT_EQ(row->GetSlot(), holding[0]) << "freed slots are taken again in list order, before later free ones";
  // With slot 0 taken again, slot 2 comes next, ahead of slots 3 and 4, which were free all along.
  holding[0]->deposit = true;
  EXPECT_EQ(row->GetSlot(), holding[2]);

  // Pulled screws use the queue's own flight time, not the one for taps.
  Run(Screw::kScrewOutTime + queue->timeMoveToBox + Screw::kScrewInTime + kSlack);
  EXPECT_EQ(boxes[1]->slotScrews[0]->screw.get(), heldBlue) << "held screws fill the box in row order";
  EXPECT_EQ(boxes[1]->slotScrews[1]->screw.get(), heldBlue2);
  const auto arrivals = Named("arrive");
  // The red screw tapped into box 0 leaves no such record, so these two are the pulled ones.
  ASSERT_EQ(arrivals.size(), 2u);
  EXPECT_EQ(arrivals[0].fields, (nlohmann::json{{"screw", heldBlue->gameObject().name()}, {"slot", "box"}}));
  EXPECT_EQ(Named("box_close").size(), 2u) << "a box filled from the row closes too";
  ExpectAt(boxes[0], WorldOf(queue->posSingle.back()), "box 0 at the exit");
}

TEST_F(BoxControllerBoard, PullingFromTheRowSkipsScrewsWithoutASlotAndStopsWhenTheBoxIsTaken) {
  Build({{ColorScrew::red, {TypeScew::normal}},
         {ColorScrew::blue, {TypeScew::normal, TypeScew::normal}},
         {ColorScrew::green, {TypeScew::normal}}});
  // The row holds a blue star, blue, yellow, blue and blue, against two plain blue slots. Slots 1
  // and 3 are emptied; the search passes over 0 and 2 and has no room left for 4.
  Hold(0, ColorScrew::blue, TypeScew::star);
  Screw* first = Hold(1, ColorScrew::blue);
  Hold(2, ColorScrew::yellow);
  Screw* second = Hold(3, ColorScrew::blue);
  Screw* extra = Hold(4, ColorScrew::blue);
  Run(BoxController::kPlaceFirstBoxesDelay + kFrame);
  TapToFill(boxes[0]);
  Run(kTapToArrival + kCloseTime + queue->timeMoveBox + kSlack);
  ASSERT_EQ(queue->currentBox.get(), boxes[1]);

  EXPECT_TRUE(holding[0]->filled) << "no star slot: the star screw is skipped";
  EXPECT_TRUE(holding[2]->filled) << "only the open box's colour is pulled";
  EXPECT_FALSE(holding[1]->deposit);
  EXPECT_FALSE(holding[3]->deposit);
  EXPECT_TRUE(holding[4]->filled) << "the box has two slots: the third blue screw waits";
  EXPECT_EQ(holding[4]->screw.get(), extra);
  Run(Screw::kScrewOutTime + queue->timeMoveToBox + Screw::kScrewInTime + kSlack);
  EXPECT_EQ(boxes[1]->slotScrews[0]->screw.get(), first);
  EXPECT_EQ(boxes[1]->slotScrews[1]->screw.get(), second);
}

TEST_F(BoxControllerBoard, BoxSlotsTakeOnlyTheirShapeAndAFilledShapedSlotShowsThePlainIcon) {
  Build({{ColorScrew::blue, {TypeScew::star, TypeScew::normal}}});
  Run(BoxController::kPlaceFirstBoxesDelay + kFrame);
  BoxScrew* box = boxes[0];
  SlotScrew* star = box->slotScrews[0].get();
  SlotScrew* plain = box->slotScrews[1].get();
  EXPECT_EQ(star->typeScew, TypeScew::star);
  EXPECT_EQ(star->index, 0);
  EXPECT_EQ(plain->index, 1);
  EXPECT_EQ(plain->color, ColorScrew::blue) << "box slots take the box colour";

  // A slot is offered when colour and type both match; the last two cases each miss on one of
  // them.
  const struct {
    ColorScrew color;
    TypeScew type;
    SlotScrew* expected;
  } cases[] = {
      {ColorScrew::blue, TypeScew::star, star},
      {ColorScrew::blue, TypeScew::normal, plain},
      {ColorScrew::red, TypeScew::star, nullptr},
      {ColorScrew::blue, TypeScew::diamond, nullptr},
  };
  for (const auto& c : cases) {
    Screw* screw = AddScrew(c.color, c.type);
    EXPECT_EQ(queue->GetSlot(screw), c.expected) << ToName(c.color) << " " << ToName(c.type);
  }
  // A null screw is a valid question with the answer that there is no slot.
  EXPECT_EQ(queue->GetSlot(nullptr), nullptr);

  plain->deposit = true;
  EXPECT_EQ(queue->GetSlot(AddScrew(ColorScrew::blue)), nullptr) << "a normal screw never takes the star slot";
  // One slot is reserved but the star slot is still open, so the box does not count as fully
  // reserved.
  EXPECT_FALSE(box->CheckDepositSlot());

  Tap(AddScrew(ColorScrew::blue, TypeScew::star), star);
  EXPECT_TRUE(box->CheckDepositSlot());
  // Reserving leaves the star icon in place; it changes when the screw arrives.
  EXPECT_TRUE(std::holds_alternative<engine::PolygonShape>(star->spriteRenderer->shape()));
  Run(kTapToArrival + kSlack);
  EXPECT_TRUE(star->filled);
  EXPECT_TRUE(std::holds_alternative<engine::CircleShape>(star->spriteRenderer->shape()))
      << "the filled star slot shows the plain slot sprite";
  // The plain slot was reserved but never filled, and full means that every screw has arrived.
  EXPECT_FALSE(box->CheckFullSlot());
}

TEST_F(BoxControllerBoard, ToolBoxOpensTheNextBoxBesideTheCurrentOne) {
  Build({{ColorScrew::red, {TypeScew::normal}},
         {ColorScrew::blue, {TypeScew::normal}},
         {ColorScrew::green, {TypeScew::normal}},
         {ColorScrew::yellow, {TypeScew::normal}}});
  Screw* heldBlue = Hold(0, ColorScrew::blue);
  Run(BoxController::kPlaceFirstBoxesDelay + queue->timeMoveBox + kSlack);

  Post(EventID::PowerUpToolBox);
  // Posting runs the handlers before it returns, so the new mode can be checked without running a
  // frame.
  EXPECT_TRUE(queue->useBonusBox);
  ASSERT_EQ(queue->boxBonus.get(), boxes[1]);
  const auto opened = Named("box_open");
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back().fields, (nlohmann::json{{"box", 1}, {"color", "blue"}}));
  Post(EventID::PowerUpToolBox);
  EXPECT_EQ(Named("box_open").size(), 2u) << "a second use in tool-box mode does nothing";

  // The pair moves into place faster than a normal box move, in two thirds of its time.
  Run(queue->timeMoveBox / 1.5 + kSlack);
  ExpectAt(boxes[0], WorldOf(queue->posMultiple[1]), "current box moves aside");
  ExpectAt(boxes[1], WorldOf(queue->posMultiple[0]), "second box beside it");
  // Box 1 was taken from on deck, and box 2 is not moved up while the pair is open.
  ExpectAt(boxes[2], WorldOf(queue->posSingle[0]), "the on-deck position stays empty");
  EXPECT_FALSE(holding[0]->deposit) << "the second box pulls waiting screws on arrival";

  Run(Screw::kScrewOutTime + queue->timeMoveToBox + Screw::kScrewInTime + kSlack);
  EXPECT_EQ(boxes[1]->slotScrews[0]->screw.get(), heldBlue);
  // In this mode boxes close as a pair, so a full second box does nothing until the current one is
  // full as well.
  EXPECT_TRUE(Named("box_close").empty()) << "the full second box waits for the current one";
  EXPECT_FALSE(queue->CheckFullSlot());

  Screw* red = AddScrew(ColorScrew::red);
  EXPECT_EQ(queue->GetSlot(red), boxes[0]->slotScrews[0].get());
  Tap(red, queue->GetSlot(red));
  Run(kTapToArrival + kSlack);
  const auto status = Named("SetStatusBtToolBox");
  ASSERT_EQ(status.size(), 1u) << "the pair closes together and re-enables the tool-box button";
  const auto closed = Named("box_close");
  ASSERT_EQ(closed.size(), 2u);
  EXPECT_EQ(closed[0].fields["box"], 0);
  EXPECT_EQ(closed[1].fields["box"], 1);
  EXPECT_FALSE(queue->boxBonus);

  Run(kCloseTime + kSlack);
  // The pair counts as two steps, taking the index from 0 to 2.
  EXPECT_EQ(queue->indexBoxSlected, 2);
  EXPECT_FALSE(queue->useBonusBox);
  // The leaving boxes take longest, so this wait also covers box 2 going from the entry to the
  // centre without stopping on deck.
  Run(queue->timeMoveBox * 1.35 + kSlack);
  ASSERT_EQ(queue->currentBox.get(), boxes[2]);
  ExpectAt(boxes[2], WorldOf(queue->posSingle[2]), "box 2 comes straight to the centre");
  ExpectAt(boxes[3], WorldOf(queue->posSingle[1]), "box 3 on deck");
  ExpectAt(boxes[0], WorldOf(queue->posMultiple[3]), "current box's exit");
  ExpectAt(boxes[1], WorldOf(queue->posMultiple[2]), "second box's exit");
  EXPECT_TRUE(Named("LevelWin").empty());
}

TEST_F(BoxControllerBoard, ToolBoxOfTheSameColourFillsTheCurrentBoxFirstAndThenSendsNothingOn) {
  Build({{ColorScrew::blue, {TypeScew::normal}}, {ColorScrew::blue, {TypeScew::normal}}});
  Run(BoxController::kPlaceFirstBoxesDelay + kFrame);
  // Posted one frame after placement, while box 0 is still on its way to the centre.
  Post(EventID::PowerUpToolBox);
  Run(queue->timeMoveBox + kSlack);

  Screw* a = AddScrew(ColorScrew::blue);
  EXPECT_EQ(queue->GetSlot(a), boxes[0]->slotScrews[0].get());
  Tap(a, queue->GetSlot(a));
  // Once the current box of this colour is fully reserved, no slot is offered, although box 1 has
  // room. The last screw of this test is therefore sent to box 1 directly.
  EXPECT_EQ(queue->GetSlot(AddScrew(ColorScrew::blue)), nullptr)
      << "the current box answers for its colour, the second box's room is not offered";
  Run(kTapToArrival + kSlack);
  EXPECT_EQ(queue->GetSlot(AddScrew(ColorScrew::blue)), nullptr);
  // Box 0 is full by now but has to wait for its partner, which is still empty.
  EXPECT_TRUE(Named("box_close").empty());

  // The pair is the end of the queue: the win comes with the end of the closing animation.
  Tap(AddScrew(ColorScrew::blue), boxes[1]->slotScrews[0].get());
  Run(kTapToArrival + kSlack);
  const double closeStart = Named("box_close").at(0).t;
  Run(kCloseTime + kSlack);
  EXPECT_NEAR(TimeOf("LevelWin") - closeStart, kCloseTime, kSlack);
}

TEST_F(BoxControllerBoard, ToolBoxNeedsABoxAfterTheCurrentOne) {
  Build({{ColorScrew::red, {TypeScew::normal}}});
  Post(EventID::PowerUpToolBox);
  EXPECT_FALSE(queue->useBonusBox) << "before placement the queue is empty";
  Run(BoxController::kPlaceFirstBoxesDelay + kFrame);
  Post(EventID::PowerUpToolBox);
  // After placement the single box is the current one and nothing follows it, so the power-up has
  // no effect.
  EXPECT_FALSE(queue->useBonusBox);
  EXPECT_FALSE(queue->boxBonus);
}

TEST_F(BoxControllerBoard, LossFreezesTheQueueAndKeepPlayClosesTheFullBox) {
  Build({{ColorScrew::red, {TypeScew::normal}}, {ColorScrew::blue, {TypeScew::normal}}});
  Hold(0, ColorScrew::blue);
  Run(BoxController::kPlaceFirstBoxesDelay + kFrame);
  Screw* red = AddScrew(ColorScrew::red);
  // This screw is in the air when the level is lost. It still lands and fills its slot.
  Tap(red, queue->GetSlot(red));

  PostEvent(queue, EventID::LevelLose, TypeLose::normal);
  EXPECT_TRUE(queue->lose);
  // While lost, the queue offers no slot at all.
  EXPECT_EQ(queue->GetSlot(AddScrew(ColorScrew::red)), nullptr);
  Run(kTapToArrival + kSlack);
  EXPECT_TRUE(queue->CheckFullSlot());
  EXPECT_TRUE(Named("box_close").empty()) << "a full box stays while the level is lost";
  queue->FindScrewAlready();
  EXPECT_TRUE(holding[0]->filled);

  // The box filled during the loss had its closing held back, so resuming has to catch up on it
  // without another tap.
  Post(EventID::KeepPLay);
  EXPECT_FALSE(queue->lose);
  EXPECT_EQ(Named("box_close").size(), 1u) << "keep play closes the full box at once";
  Run(kCloseTime + queue->timeMoveBox + kSlack);
  EXPECT_EQ(queue->currentBox.get(), boxes[1]);
  EXPECT_FALSE(holding[0]->deposit) << "and the next box pulls the waiting screw";
}

TEST_F(BoxControllerBoard, KeepPlayPullsWaitingScrewsIntoTheOpenBox) {
  Build({{ColorScrew::red, {TypeScew::normal, TypeScew::normal}}});
  Run(BoxController::kPlaceFirstBoxesDelay + kFrame);
  PostEvent(queue, EventID::LevelLose, TypeLose::normal);
  // Placed after the loss, so the pull can come from nothing but resuming play.
  Hold(0, ColorScrew::red);
  Post(EventID::KeepPLay);
  EXPECT_FALSE(holding[0]->deposit);
  EXPECT_TRUE(boxes[0]->slotScrews[0]->deposit);
}

TEST_F(BoxControllerBoard, HoldingRowLossWaitsOnlyForABoxChangeThatTakesAHeldScrew) {
  Build({{ColorScrew::red, {TypeScew::normal, TypeScew::normal}},
         {ColorScrew::blue, {TypeScew::normal}},
         {ColorScrew::green, {TypeScew::normal}}},
        /*holdingSlots=*/3);
  // Blue is what box 1 will want; yellow matches no box in this queue.
  Hold(0, ColorScrew::blue);
  Hold(1, ColorScrew::yellow);
  Run(BoxController::kPlaceFirstBoxesDelay + kFrame);
  // The wait applies once the open box has every slot reserved and the box after it takes a colour
  // that is held.
  EXPECT_FALSE(queue->WaitBoxMoveComplete()) << "the open box still has free slots";

  Tap(AddScrew(ColorScrew::red), boxes[0]->slotScrews[0].get());
  EXPECT_FALSE(queue->WaitBoxMoveComplete());
  // Reservations are enough here, since both screws are still flying when the answer turns true.
  Tap(AddScrew(ColorScrew::red), boxes[0]->slotScrews[1].get());
  EXPECT_TRUE(queue->WaitBoxMoveComplete()) << "all reserved, next box is blue and blue is held";
  // Green belongs to box 2, which is too far down the queue to stop a loss now.
  holding[0]->screw->colorScrew = ColorScrew::green;
  EXPECT_FALSE(queue->WaitBoxMoveComplete()) << "only the next box's colour counts";
  holding[0]->screw->colorScrew = ColorScrew::blue;

  Run(kTapToArrival + kSlack);
  ASSERT_FALSE(queue->currentBox);
  // The index still points at the closing box, so the box looked at is number 1 and the held blue
  // screw counts.
  EXPECT_EQ(queue->indexBoxSlected, 0);
  EXPECT_TRUE(queue->WaitBoxMoveComplete()) << "while box 0 closes, box 1 is next";
  Run(kCloseTime + kSlack);
  ASSERT_FALSE(queue->currentBox);
  // With the index moved on, the box looked at is number 2, even though box 1 has not opened yet.
  EXPECT_EQ(queue->indexBoxSlected, 1);
  EXPECT_FALSE(queue->WaitBoxMoveComplete()) << "during box 1's approach the answer looks at box 2 (green)";
  // Turning the yellow screw green gives box 2 something to take, so the answer becomes true.
  holding[1]->screw->colorScrew = ColorScrew::green;
  EXPECT_TRUE(queue->WaitBoxMoveComplete());
}

TEST_F(BoxControllerBoard, LastBoxNeverHoldsTheLossBack) {
  Build({{ColorScrew::red, {TypeScew::normal}}}, /*holdingSlots=*/1);
  // The held screw matches the one box there is, but the question concerns the box after it, and
  // there is none.
  Hold(0, ColorScrew::red);
  EXPECT_FALSE(queue->WaitBoxMoveComplete());
  Run(BoxController::kPlaceFirstBoxesDelay + kFrame);
  // Fully reserving the box meets the first condition and still gives no reason to wait.
  boxes[0]->slotScrews[0]->deposit = true;
  EXPECT_FALSE(queue->WaitBoxMoveComplete());
}

}  // namespace
