/*
 * Assembles obstacle objects out of plain shapes, bodies and hinges and ties them to their screws.
 * Ice and doors become children of the screw object and take its layer for sorting, while chains
 * and ropes go under the board and span two screws, whose positions must be settled when the
 * builder runs. Small helpers create a child, a shape, a body or a hinge. Bodies are added before
 * hinges, because a hinge looks up its partner's body at the moment it is made.
 */
#include "game/board/obstacle_builder.h"

#include <cmath>
#include <numbers>
#include <string>

#include "game/board/bone_follower.h"
#include "game/board/chain.h"
#include "game/board/door_screw.h"
#include "game/board/end_tip.h"
#include "game/board/ice_screw.h"
#include "game/board/part_ice.h"
#include "game/board/rope.h"
#include "game/board/screw.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/engine/game_object.h"
#include "platform/physics/hinge_joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/shape_renderer.h"

namespace boltbox {

namespace {

// Obstacles draw just above the screw's body (order 10 on its layer).
constexpr int kScrewBodyOrder = 10;
constexpr int kIceLayers = 3;
constexpr int kIceFragments = 4;
constexpr engine::Color kIceColor{0.72f, 0.9f, 1.0f, 0.42f};
constexpr engine::Color kDoorColor{0.36f, 0.3f, 0.26f, 1};
constexpr engine::Color kDoorFrameColor{0.2f, 0.17f, 0.15f, 1};
constexpr engine::Color kChainColor{0.55f, 0.57f, 0.6f, 1};
constexpr engine::Color kRopeColor{0.72f, 0.55f, 0.33f, 1};

engine::GameObject* Child(engine::GameObject& parent, std::string name) {
  return engine::GameObject::Create(std::move(name), &parent.transform());
}

engine::Rigidbody2D* AddBody(engine::GameObject& object, engine::RigidbodyType2D type) {
  auto* body = object.AddComponent<engine::Rigidbody2D>();
  body->setBodyType(type);
  return body;
}

engine::ShapeRenderer* AddShape(engine::GameObject& object, engine::Shape shape, engine::Color color) {
  auto* renderer = object.AddComponent<engine::ShapeRenderer>();
  renderer->setShape(std::move(shape));
  renderer->setColor(color);
  return renderer;
}

// Corners run counterclockwise starting at turnDegrees: six corners with a turn of 30 lie at 30,
// 90, 150 and so on up to 330 degrees. The first point is not repeated at the end.
std::vector<engine::Vec2> RegularPolygon(int corners, float radius, float turnDegrees) {
  std::vector<engine::Vec2> points;
  for (int i = 0; i < corners; ++i) {
    const float angle = (turnDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(corners)) *
                        std::numbers::pi_v<float> / 180.0f;
    points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
  return points;
}

// A half disc on the left (side -1) or right (side 1) of the centre.
std::vector<engine::Vec2> HalfDisc(float radius, float side) {
  // The angle goes from -90 to 90 degrees in ten steps, which gives eleven points, with the first
  // and last on the straight edge. Side -1 mirrors x, so the points then run the other way round.
  std::vector<engine::Vec2> points;
  constexpr int kSteps = 10;
  for (int i = 0; i <= kSteps; ++i) {
    const float angle = (-90.0f + 180.0f * static_cast<float>(i) / kSteps) * std::numbers::pi_v<float> / 180.0f;
    points.push_back({side * radius * std::cos(angle), radius * std::sin(angle)});
  }
  return points;
}

// One ice layer: a hexagon a little smaller than the one before, and the shards it breaks into.
PartIce* BuildIceLayer(engine::GameObject& ice, int index) {
  auto* layer = Child(ice, "Layer" + std::to_string(index));
  auto* part = layer->AddComponent<PartIce>();
  // The three layers get radii of 0.48, 0.43 and 0.38 and turns of 0, 30 and 60 degrees, so the
  // corners of neighbouring hexagons do not line up.
  const float radius = 0.48f - 0.05f * static_cast<float>(index);
  const float turn = 30.0f * static_cast<float>(index);
  auto* graphic = Child(*layer, "Graphic");
  AddShape(*graphic, engine::PolygonShape{RegularPolygon(6, radius, turn)}, kIceColor);
  part->graphic = graphic;
  for (int f = 0; f < kIceFragments; ++f) {
    auto* shard = Child(*layer, "Piece" + std::to_string(f));
    // Shards sit at half the layer's radius, a quarter turn apart: in layer 0 that is 0.24 from
    // the centre at 45, 135, 225 and 315 degrees.
    const float angle = turn + 90.0f * static_cast<float>(f) + 45.0f;
    const engine::Vec2 at = engine::Rotate({radius * 0.5f, 0}, angle);
    shard->transform().setLocalPosition({at.x, at.y, 0});
    shard->transform().setLocalRotationZ(angle);
    AddShape(*shard, engine::PolygonShape{{{-0.14f, -0.12f}, {0.16f, 0}, {-0.1f, 0.14f}}}, kIceColor);
    // Gravity does not act on a kinematic body, so a shard will not fall while it keeps this type.
    AddBody(*shard, engine::RigidbodyType2D::Kinematic);
    shard->SetActive(false);
    part->piecesPart.push_back(shard);
  }
  return part;
}

// A chain piece: an oval link turned along the chain, or a round end piece on a screw.
engine::GameObject* BuildChainPiece(engine::GameObject& chain, std::string name, engine::Vec3 at, float angle,
                                    engine::Shape shape, engine::RigidbodyType2D type) {
  auto* piece = Child(chain, std::move(name));
  piece->transform().setLocalPosition(at);
  piece->transform().setLocalRotationZ(angle);
  AddShape(*piece, std::move(shape), kChainColor);
  AddBody(*piece, type);
  return piece;
}

// The anchor is in the local space of the from object. The to object must already have its body,
// or the lookup finds nothing to connect.
void Hinge(engine::GameObject& from, engine::GameObject& to, engine::Vec2 anchor) {
  auto* hinge = from.AddComponent<engine::HingeJoint2D>();
  hinge->setAnchor(anchor);
  hinge->setConnectedBody(to.GetComponent<engine::Rigidbody2D>());
}

// Depends on the numeric values of TypeLength: 0 gives 6 links and 1 gives 8, so reordering the
// enum would change the chains that get built.
int LinkCount(TypeLength length) { return 6 + 2 * static_cast<int>(length); }

}  // namespace

IceScrew* BuildIce(engine::GameObject& screwObject) {
  auto* object = Child(screwObject, "Ice");
  object->transform().setLocalPosition({0, 0, -0.02f});
  auto* ice = object->AddComponent<IceScrew>();
  for (int i = 0; i < kIceLayers; ++i) ice->partIce.push_back(BuildIceLayer(*object, i));
  // Has to follow the loop, since SetSortingLayer walks partIce and would miss a layer added
  // afterwards.
  ice->SetSortingLayer(screwObject.layer(), kScrewBodyOrder);
  return ice;
}

// One skeleton carries both renderings: the leaves apart (open) or together (closed); the same
// skeleton plays the open and close animations.
DoorScrew* BuildDoor(engine::GameObject& screwObject, StatusDoor status) {
  auto* object = Child(screwObject, "Door");
  object->transform().setLocalPosition({0, 0, -0.02f});
  auto* door = object->AddComponent<DoorScrew>();
  door->statusStart = status;
  auto* skeleton = object->AddComponent<engine::anim::SkeletonAnimation>("door");
  door->doorClose = skeleton;
  door->doorOpen = skeleton;
  door->doorSelected = skeleton;
  auto* frame = Child(*object, "Frame");
  AddShape(*frame, engine::PolylineShape{RegularPolygon(24, 0.4f, 0), 0.06f, true}, kDoorFrameColor);
  for (auto [name, side] : {std::pair{"leafLeft", -1.0f}, std::pair{"leafRight", 1.0f}}) {
    auto* leaf = Child(*object, name);
    AddShape(*leaf, engine::PolygonShape{HalfDisc(0.36f, side)}, kDoorColor);
    auto* follower = leaf->AddComponent<BoneFollower>();
    follower->skeleton = skeleton;
    // One string names both the leaf object and the bone it follows, so renaming a leaf here also
    // changes which bone is looked for.
    follower->bone = name;
    follower->baseColor = kDoorColor;
  }
  door->SetSortingLayer(screwObject.layer(), kScrewBodyOrder);
  return door;
}

Chain* BuildChain(engine::GameObject& board, const LevelChain& record, Screw& extraScrew, Screw& mainScrew) {
  auto* object = Child(board, "Chain");
  auto* chain = object->AddComponent<Chain>();
  chain->typeLength = record.typeLength;
  chain->extraScrew = &extraScrew;
  chain->mainScrew = &mainScrew;

  // The pieces get local positions under the chain object, which is given no offset from the
  // board, so both ends are first brought into board space.
  const engine::Vec3 from = board.transform().InverseTransformPoint(extraScrew.transform().position());
  const engine::Vec3 to = board.transform().InverseTransformPoint(mainScrew.transform().position());
  const engine::Vec3 span = to - from;
  const float angle = std::atan2(span.y, span.x) * 180.0f / std::numbers::pi_v<float>;
  const int links = LinkCount(record.typeLength);
  // The links leave links + 1 equal gaps between the screws: over a distance of 2.8, six links
  // make 7 gaps of 0.4, and the anchor lies 0.2 ahead of a piece's centre. That works because the
  // pieces are turned by angle, so their local x axis points along the chain to the next piece.
  const float spacing = engine::Vec2{span.x, span.y}.Length() / static_cast<float>(links + 1);
  const engine::Vec2 anchor{spacing / 2, 0};
  const engine::Shape endShape = engine::CircleShape{0.12f};

  // The two end pieces are kinematic and the links dynamic, so the links can sag and swing without
  // dragging the ends off their screws.
  engine::GameObject* previous = BuildChainPiece(*object, std::string(Chain::nameStartPiece), from, angle, endShape,
                                                 engine::RigidbodyType2D::Kinematic);
  std::vector<engine::GameObject*> pieces{previous};
  for (int i = 0; i < links; ++i) {
    const float t = static_cast<float>(i + 1) / static_cast<float>(links + 1);
    const bool flat = i % 2 == 1;
    // At 1.3 gaps long, a link overlaps its neighbours and the chain looks closed. Odd links are
    // thinner, and the corner radius is half the height in both cases, which rounds the ends
    // fully.
    const engine::Shape link = engine::RoundedRectShape{{spacing * 1.3f, flat ? 0.07f : 0.13f}, flat ? 0.035f : 0.065f};
    pieces.push_back(BuildChainPiece(*object, "Link" + std::to_string(i), from + span * t, angle, link,
                                     engine::RigidbodyType2D::Dynamic));
  }
  pieces.push_back(BuildChainPiece(*object, std::string(Chain::nameEndPiece), to, angle, endShape,
                                   engine::RigidbodyType2D::Kinematic));
  // Each piece hangs on the next one at the point half way between them.
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i) Hinge(*pieces[i], *pieces[i + 1], anchor);
  return chain;
}

Rope* BuildRope(engine::GameObject& board, const LevelRope&, Screw& startScrew, Screw& endScrew) {
  auto* object = Child(board, "Rope");
  object->transform().setLocalPosition(board.transform().InverseTransformPoint(startScrew.transform().position()));
  auto* rope = object->AddComponent<Rope>();
  rope->startScrew = &startScrew;
  rope->endScrew = &endScrew;
  AddShape(*object, engine::PolylineShape{{}, Rope::kRopeWidth, false}, kRopeColor);

  auto* startTip = Child(*object, std::string(Rope::nameStartTip));
  // Set in world space, so the offset the rope object has just been given does not shift the tips.
  startTip->transform().setPosition(startScrew.transform().position());
  auto* endTip = Child(*object, std::string(Rope::nameEndTip));
  endTip->transform().setPosition(endScrew.transform().position());
  for (auto* tip : {startTip, endTip}) {
    AddShape(*tip, engine::CircleShape{0.1f}, kRopeColor);
    AddBody(*tip, engine::RigidbodyType2D::Kinematic);
  }
  // The start tip pulls on the end tip while both ride their screws; the end screw's own hinge
  // holds the end tip.
  Hinge(*startTip, *endTip, {});
  endTip->AddComponent<EndTip>();
  return rope;
}

}  // namespace boltbox
