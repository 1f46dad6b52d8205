/*
 * Checks the object tree that the level builder makes from the example level, and the references
 * its controllers hold into that tree. The harness builds the level and no test runs a frame, so
 * positions and flags are those the builder set. Most checks come in pairs: the child order and
 * names under a transform, then that a controller's reference is that very object and not a
 * lookalike. Children are fetched by index, so a change in build order shows up in several tests
 * at once.
 */
#include "game/gameplay/level_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board/box_controller.h"
#include "game/board/box_screw.h"
#include "game/board/generic_slot_controller.h"
#include "game/board/panels.h"
#include "game/board/screw.h"
#include "game/board/slot_screw.h"
#include "game/state/tutorial_controller.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/hinge_joint2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "support/board_harness.h"

using namespace boltbox;
using testsupport::BoardHarness;
using testsupport::LevelFixture;

namespace {

// Names come in child order, so comparing the result checks the order as well as the set.
std::vector<std::string> ChildNames(const engine::Transform& parent) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < parent.childCount(); ++i) names.push_back(parent.GetChild(i)->gameObject().name());
  return names;
}

engine::GameObject& Child(const engine::Transform& parent, std::size_t index) {
  return parent.GetChild(index)->gameObject();
}

// The tolerance absorbs rounding from chained transforms, such as a screw under a turned plate.
void ExpectNear(engine::Vec3 actual, engine::Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// The example level as built, before its first frame: nothing has started, so every object is
// where the builder put it.
class BuiltExample : public ::testing::Test {
 protected:
  // The board must stay the first member: members are initialised in the order they are declared,
  // and the two references below are taken from it.
  BoardHarness board{LevelFixture("example.json"), "Level_7"};
  LevelController& level = board.level();
  engine::Transform& root = level.transform();
};

}  // namespace

TEST_F(BuiltExample, RootHoldsQueueRowAndBoardAndTheControllerKnowsThem) {
  EXPECT_EQ(level.gameObject().name(), "Level_7");
  EXPECT_TRUE(level.gameObject().activeSelf());
  // The other tests rely on these indexes: 0 is the queue, 1 the row, 2 the board and 3 the
  // tutorial.
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"BoxQueue", "HoldingRow", "Board", "Tutorial"}));
  EXPECT_EQ(level.boxController.get(), Child(root, 0).GetComponent<BoxController>());
  EXPECT_EQ(level.genericSlotController.get(), Child(root, 1).GetComponent<GenericSlotController>());
  EXPECT_EQ(level.boxController->genericSlot.get(), level.genericSlotController.get());
  EXPECT_EQ(level.camMain.get(), board.scene().camera);
  EXPECT_TRUE(level.levelHard);

  // The lists gather screws from all over the tree: s5 hangs in the outer group of plate "ell",
  // while s8 sits straight under the board.
  std::vector<std::string> ice, doors;
  for (const auto& screw : level.screwIce) ice.push_back(screw->gameObject().name());
  for (const auto& screw : level.screwDoor) doors.push_back(screw->gameObject().name());
  EXPECT_EQ(ice, std::vector<std::string>{"s4"});
  EXPECT_EQ(doors, (std::vector<std::string>{"s5", "s8"}));  // authoring order
}

// The focus screws in step order, a hidden hand per step; outside the gameplay scene it points at
// nothing.
TEST_F(BuiltExample, TheTutorialHoldsAHiddenHandPerFocusScrewInStepOrder) {
  const auto* tutorial = Child(root, 3).GetComponent<boltbox::TutorialController>();
  ASSERT_NE(tutorial, nullptr);
  std::vector<std::string> focus, hands;
  for (const auto& screw : tutorial->screwFocus) focus.push_back(screw->gameObject().name());
  // The hands are held apart from the focus screws, so the two lists must match by index: hand 0
  // belongs to s1 and hand 1 to s2.
  for (const auto& hand : tutorial->hands) {
    hands.push_back(hand->name());
    EXPECT_FALSE(hand->activeSelf());
  }
  EXPECT_EQ(focus, (std::vector<std::string>{"s1", "s2"}));
  EXPECT_EQ(hands, (std::vector<std::string>{"HandTutorial0", "HandTutorial1"}));
}

TEST_F(BuiltExample, BoxQueueHasBoxesWithSlotsLidAndQueuePoints) {
  const auto& queueObject = Child(root, 0).transform();
  EXPECT_EQ(ChildNames(queueObject), (std::vector<std::string>{"Boxes", "PosSingle", "PosMultiple"}));
  const BoxController& queue = *level.boxController;
  EXPECT_FLOAT_EQ(queue.timeMoveBox, 0.3f);
  // Index 2 picks the third single point, which is the one at {0, 0} in the table below.
  EXPECT_EQ(queue.indexPosSingleCenter, 2);

  const std::vector<std::vector<engine::Vec2>> authored = {{{-7, 0}, {-3.2f, 0}, {0, 0}, {7, 0}},
                                                            {{1.6f, 0}, {-1.6f, 0}, {8.6f, 0}, {7, 0}}};
  // Pointers to the queue's own lists, in the same order as the authored table and the two point
  // groups, so one loop can check both.
  const std::vector<const std::vector<engine::Ref<engine::Transform>>*> points = {&queue.posSingle, &queue.posMultiple};
  for (std::size_t group = 0; group < 2; ++group) {
    // Child 0 is "Boxes", so the single points are child 1 and the multiple points child 2.
    const auto& groupObject = *queueObject.GetChild(group + 1);
    ASSERT_EQ(points[group]->size(), authored[group].size());
    for (std::size_t i = 0; i < authored[group].size(); ++i) {
      // The queue must refer to the child transform itself, since a copy of its position would not
      // follow if the queue moved.
      EXPECT_EQ((*points[group])[i].get(), groupObject.GetChild(i));
      ExpectNear(groupObject.GetChild(i)->localPosition(), {authored[group][i].x, authored[group][i].y, 0});
    }
  }

  const auto& boxes = *queueObject.GetChild(0);
  ASSERT_EQ(queue.boxs.size(), 3u);
  ASSERT_EQ(boxes.childCount(), 3u);
  const std::vector<ColorScrew> colors = {ColorScrew::red, ColorScrew::blue, ColorScrew::yellow};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    BoxScrew& box = *queue.boxs[i];
    // The queue's list and the children run in the same order, so the first box in the list is
    // also the first child.
    EXPECT_EQ(&box.gameObject(), &Child(boxes, i));
    EXPECT_EQ(box.color, colors[i]);
    EXPECT_EQ(ChildNames(box.transform()), (std::vector<std::string>{"Slots", "Cover", "CoverPoint", "Glow", "Veil"}));
    EXPECT_EQ(box.boxCover.get(), &Child(box.transform(), 1));
    // Lid and animator both exist from the start but are switched off until something in play
    // turns them on.
    EXPECT_FALSE(box.boxCover->activeSelf());
    EXPECT_EQ(box.posBoxCover.get(), box.transform().GetChild(2));
    ASSERT_NE(box.animator.get(), nullptr);
    EXPECT_EQ(&box.animator->gameObject(), &box.gameObject());
    EXPECT_FALSE(box.animator->enabled());
    const auto& slots = *box.transform().GetChild(0);
    ASSERT_EQ(box.slotScrews.size(), 3u);
    ASSERT_EQ(slots.childCount(), 3u);
    for (std::size_t s = 0; s < 3; ++s) {
      const SlotScrew& slot = *box.slotScrews[s];
      EXPECT_EQ(&slot.gameObject(), &Child(slots, s));
      // Both flags are true for a box's slots and false for the holding row's, as the row's test
      // below checks.
      EXPECT_TRUE(slot.inBox);
      EXPECT_TRUE(slot.slotInBox);
      EXPECT_NE(slot.gameObject().GetComponent<engine::ShapeRenderer>(), nullptr);
    }
  }
  // The types run parallel to the slots: the second box takes a star screw in its middle slot
  // only.
  EXPECT_EQ(queue.boxs[1]->typeScews, (std::vector<TypeScew>{TypeScew::normal, TypeScew::star, TypeScew::normal}));
}

TEST_F(BuiltExample, HoldingRowBuildsEverySlotAndActivatesTheAuthoredCount) {
  const auto& row = Child(root, 1).transform();
  const GenericSlotController& controller = *level.genericSlotController;
  // All six slots are built and listed, but only the first four are active. The spare ones already
  // have their places, so opening one needs no new object.
  ASSERT_EQ(row.childCount(), 6u);
  ASSERT_EQ(controller.allGenericSlot.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const SlotScrew& slot = *controller.allGenericSlot[i];
    EXPECT_EQ(&slot.gameObject(), &Child(row, i));
    EXPECT_FALSE(slot.inBox);
    EXPECT_FALSE(slot.slotInBox);
    EXPECT_EQ(slot.gameObject().activeSelf(), i < 4);
    // Slots stand one unit apart and symmetrically about the row's origin, from -2.5 for the first
    // to 2.5 for the sixth.
    ExpectNear(slot.transform().localPosition(), {-2.5f + float(i), 0, 0});
  }
}

TEST_F(BuiltExample, PlatesCarryBodyColliderHingeAndScrewGroupsInListedOrder) {
  const auto& boardObject = Child(root, 2).transform();
  // Plates come first in listed order, then the screws that belong to no plate, then the chain and
  // the rope. The loop below counts on plates being children 0 to 2.
  EXPECT_EQ(ChildNames(boardObject),
            (std::vector<std::string>{"top", "ell", "wedge", "s7", "s8", "s9", "Chain", "Rope"}));

  struct Plate {
    const char* id;
    int layer;
    engine::Vec3 position;
    float rotation;
    std::vector<std::string> in, out;
  };
  // In these three plates z falls by 0.1 with each layer: 0.1 on layer 0, 0 on layer 1 and -0.1 on
  // layer 2.
  const std::vector<Plate> plates = {
      {"top", 1, {0, 1.5f, 0}, 0, {"s1", "s2"}, {}},
      {"ell", 2, {0.5f, -1.5f, -0.1f}, 90, {"s3", "s4"}, {"s5"}},
      {"wedge", 0, {-2, -3.5f, 0.1f}, 0, {"s6"}, {}},
  };
  for (std::size_t i = 0; i < plates.size(); ++i) {
    const Plate& expected = plates[i];
    SCOPED_TRACE(expected.id);
    engine::GameObject& plate = Child(boardObject, i);
    EXPECT_EQ(plate.name(), expected.id);
    EXPECT_EQ(plate.tag(), "Panel");
    EXPECT_EQ(plate.layer(), expected.layer);
    ExpectNear(plate.transform().localPosition(), expected.position);
    EXPECT_FLOAT_EQ(plate.transform().localRotationZ(), expected.rotation);
    ASSERT_NE(plate.GetComponent<engine::Rigidbody2D>(), nullptr);
    // A freshly built plate cannot fall or swing: its body is static and its hinge is disabled.
    EXPECT_EQ(plate.GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Static);
    ASSERT_NE(plate.GetComponent<engine::PolygonCollider2D>(), nullptr);
    EXPECT_FALSE(plate.GetComponent<engine::PolygonCollider2D>()->pieces().empty());
    const auto* hinge = plate.GetComponent<engine::HingeJoint2D>();
    ASSERT_NE(hinge, nullptr);
    EXPECT_FALSE(hinge->enabled());
    // With automatic configuration on, the joint would work out its connected anchor itself and
    // override one set by hand.
    EXPECT_FALSE(hinge->autoConfigureConnectedAnchor());
    const auto* panels = plate.GetComponent<Panels>();
    ASSERT_NE(panels, nullptr);

    EXPECT_EQ(ChildNames(plate.transform()), (std::vector<std::string>{"Sprite", "BrokenGlass", "ScrewsIn", "ScrewsOut"}));
    const auto& sprite = Child(plate.transform(), 0);
    EXPECT_NE(sprite.GetComponent<engine::ShapeRenderer>(), nullptr);
    EXPECT_EQ(sprite.transform().childCount(), 1u);  // the shadow
    EXPECT_EQ(panels->brokenGlass.get(), &Child(plate.transform(), 1));
    EXPECT_FALSE(panels->brokenGlass->activeSelf());
    // Children 2 and 3 are the two screw groups. Only "ell" has a screw in the outer one; an empty
    // group object is still built for the others.
    EXPECT_EQ(ChildNames(*plate.transform().GetChild(2)), expected.in);
    EXPECT_EQ(ChildNames(*plate.transform().GetChild(3)), expected.out);
  }
}

TEST_F(BuiltExample, ScrewsSitAtTheirBoardPositionWithBodyHeadAndObstacle) {
  struct Expected {
    const char* id;
    int layer;
    engine::Vec3 world;
    std::vector<std::string> children;
  };
  // The expected points are in world space. Plate "ell" is turned by 90 degrees, so its screws
  // match only if the turn was allowed for when they were placed beneath it.
  const std::vector<Expected> screws = {
      {"s3", 2, {-0.5f, -2, -0.1f}, {"Body", "Head"}},  // under the turned plate "ell"
      {"s4", 2, {1.5f, -2, -0.1f}, {"Body", "Head", "Ice"}},
      {"s5", 2, {-0.25f, -0.9f, -0.25f}, {"Body", "Head", "Door"}},
      {"s7", 3, {2.5f, -3.5f, 0}, {"Body", "Head"}},
  };
  for (const auto& expected : screws) {
    SCOPED_TRACE(expected.id);
    Screw* screw = board.screw(expected.id);
    ASSERT_NE(screw, nullptr);
    engine::GameObject& object = screw->gameObject();
    EXPECT_EQ(object.tag(), "Screw");
    EXPECT_EQ(object.layer(), expected.layer);
    ExpectNear(object.transform().position(), expected.world);
    ASSERT_NE(screw->rb.get(), nullptr);
    // Kinematic, so gravity and contacts do not move a screw; only code does.
    EXPECT_EQ(screw->rb->bodyType(), engine::RigidbodyType2D::Kinematic);
    ASSERT_NE(screw->circleCollider.get(), nullptr);
    EXPECT_FLOAT_EQ(screw->circleCollider->radius(), 0.3f);
    std::vector<std::string> names = ChildNames(object.transform());
    // Only the leading children are compared, and any further ones are ignored. A screw with too
    // few children still fails, because the min never pads the list.
    names.resize(std::min(names.size(), expected.children.size()));
    EXPECT_EQ(names, expected.children);
    ASSERT_NE(screw->anim.get(), nullptr);
    // The sorting layer follows the physics layer by name: a screw on layer 2 draws in "Layer2".
    EXPECT_EQ(screw->anim->sortingLayerName, "Layer" + std::to_string(expected.layer));
    EXPECT_EQ(screw->anim->sortingOrder, 10);
    ASSERT_NE(screw->spriteWidth.get(), nullptr);
    // Child 1 is the "Head", so that is the object whose width is used.
    EXPECT_EQ(&screw->spriteWidth->gameObject(), &Child(object.transform(), 1));
  }
  EXPECT_EQ(board.screw("s2")->typeScew, TypeScew::star);
  EXPECT_EQ(board.screw("s4")->attributeScrew, AttributeScrew::ice);
}
