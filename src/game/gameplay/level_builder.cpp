/*
 * Turns a LevelDocument into a tree of game objects under one root. BuildLevel makes the box queue
 * and the holding row, then the plates, then the screws inside their plates' groups, and last the
 * chains, ropes and tutorial, which look screws up by id. The root stays inactive until every
 * reference is wired. The document must give the queue at least one single position, and its
 * chains and ropes must name screws it contains.
 */
#include "game/gameplay/level_builder.h"

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/board/box_controller.h"
#include "game/board/box_screw.h"
#include "game/board/const_tag.h"
#include "game/board/generic_slot_controller.h"
#include "game/board/obstacle_builder.h"
#include "game/board/panels.h"
#include "game/board/screw.h"
#include "game/board/screw_palette.h"
#include "game/board/shadow_effect.h"
#include "game/board/slot_screw.h"
#include "game/gameplay/board_art.h"
#include "game/gameplay/box_look.h"
#include "game/gameplay/holding_tray.h"
#include "game/gameplay/level_controller.h"
#include "game/gameplay/tutorial_hands.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/hinge_joint2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/shape_renderer.h"

namespace boltbox {

namespace {

constexpr float kScrewRadius = 0.3f;
constexpr int kScrewBodyOrder = 10;
constexpr float kSlotSpacing = 0.75f;
constexpr float kSlotIconRadius = 0.24f;
constexpr engine::Color kSlotColor{0.93f, 0.94f, 0.97f, 0.9f};
constexpr engine::Color kHoldingSlotColor{0.09f, 0.1f, 0.13f, 0.6f};
constexpr engine::Color kCrackColor{1, 1, 1, 0.8f};

std::string SortingLayerName(int layer) { return "Layer" + std::to_string(layer); }

engine::GameObject* Child(engine::GameObject& parent, std::string name) {
  return engine::GameObject::Create(std::move(name), &parent.transform());
}

engine::ShapeRenderer* AddShape(engine::GameObject& object, engine::Shape shape, engine::Color color,
                                std::string sortingLayer = "Default", int order = 0) {
  auto* renderer = object.AddComponent<engine::ShapeRenderer>();
  renderer->setShape(std::move(shape));
  renderer->setColor(color);
  renderer->setSortingLayerName(std::move(sortingLayer));
  renderer->setSortingOrder(order);
  return renderer;
}

engine::Vec3 Point(engine::Vec2 p) { return {p.x, p.y, 0}; }

void RegisterSortingLayers(engine::Engine& engine) {
  auto* render = engine.FindSystem<engine::RenderSystem>();
  if (!render) return;
  // Covers "Layer0" to "Layer31", the names SortingLayerName gives to plates and screws, with the
  // layer for screws on their way out added last. This runs for each level built, so the same
  // names are added again.
  for (int layer = 0; layer < 32; ++layer) render->sortingLayers().Add(SortingLayerName(layer));
  render->sortingLayers().Add(std::string(Screw::sortingOut));
}

engine::Camera* FindCamera(engine::Engine& engine) {
  // The first camera in root order wins. The result is null when the scene has none.
  for (auto* root : engine.activeScene().GetRootGameObjects())
    if (auto* camera = root->GetComponentInChildren<engine::Camera>()) return camera;
  return nullptr;
}

Screw* BuildScrew(engine::GameObject& parent, const engine::Transform& board, const LevelScrew& record,
                  const BoardArtStyle& style) {
  auto* object = Child(parent, record.id);
  object->setTag(std::string(ConstTag::Screw));
  object->setLayer(record.layer);
  // Screw records are in board space, but the parent may be a group inside a moved and turned
  // plate. Going through world space puts the screw where the record says, whatever the parent.
  object->transform().setPosition(board.TransformPoint(record.position));
  // Set in world space, so a screw stays upright on a tilted plate.
  object->transform().setRotationZ(0);

  auto* body = object->AddComponent<engine::Rigidbody2D>();
  // Kinematic, so gravity and contacts do not move the screw.
  body->setBodyType(engine::RigidbodyType2D::Kinematic);
  auto* collider = object->AddComponent<engine::CircleCollider2D>();
  collider->setRadius(kScrewRadius);
  // A tap and cover target only: plates swing and fall past screws.
  collider->setTrigger(true);
  auto* screw = object->AddComponent<Screw>();
  screw->colorScrew = record.colorScrew;
  screw->typeScew = record.typeScew;
  screw->attributeScrew = record.attributeScrew;
  screw->rb = body;
  screw->circleCollider = collider;

  auto* bodyObject = Child(*object, "Body");
  auto* anim = bodyObject->AddComponent<engine::anim::SkeletonAnimation>("screw");
  anim->sortingLayerName = SortingLayerName(record.layer);
  anim->sortingOrder = kScrewBodyOrder;
  screw->anim = anim;

  auto* head = Child(*object, "Head");
  screw->spriteWidth =
      AddShape(*head, engine::CircleShape{kScrewRadius}, DrawColor(record.colorScrew), SortingLayerName(record.layer),
               kScrewBodyOrder);
  DressScrew(*bodyObject, *head, record.colorScrew, record.typeScew, style);

  if (record.attributeScrew == AttributeScrew::ice) BuildIce(*object);
  if (record.attributeScrew == AttributeScrew::door) BuildDoor(*object, record.statusDoor);
  return screw;
}

// Plate-local centres of the holes the plate's screws pass through.
std::vector<engine::Vec2> HoleCentres(const LevelDocument& document, const LevelPlate& plate,
                                      const engine::Transform& board, const engine::Transform& object) {
  // A plate at (1, 0) with no rotation and a screw at (1.5, 0.5) on the board give a hole at (0.5,
  // 0.5). Ids without a screw record are skipped.
  std::vector<engine::Vec2> holes;
  for (const auto* list : {&plate.holdingScrews, &plate.otherScrews})
    for (const auto& id : *list)
      if (const LevelScrew* screw = document.FindScrew(id))
        holes.push_back(object.InverseTransformPoint(board.TransformPoint(screw->position)).xy());
  return holes;
}

engine::GameObject* BuildPlate(engine::GameObject& board, const LevelPlate& record, const LevelDocument& document) {
  auto* object = Child(board, record.id);
  object->setTag(std::string(ConstTag::Panel));
  object->setLayer(record.layer);
  object->transform().setLocalPosition(record.position);
  object->transform().setLocalRotationZ(record.rotation);

  auto* body = object->AddComponent<engine::Rigidbody2D>();
  // The plate starts static with its hinge disabled, so it stays in place until other code changes
  // them.
  body->setBodyType(engine::RigidbodyType2D::Static);
  auto* collider = object->AddComponent<engine::PolygonCollider2D>();
  // Levels loaded through LoadLevelAsset are parsed with pieces required. The outline serves
  // documents that carry none.
  if (record.pieces.empty())
    collider->SetOutline(record.outline);
  else
    collider->SetPieces(record.pieces);
  auto* hinge = object->AddComponent<engine::HingeJoint2D>();
  hinge->setAutoConfigureConnectedAnchor(false);
  hinge->setEnabled(false);
  auto* plate = object->AddComponent<Panels>();
  plate->rigid2D = body;
  plate->hingleJoint2D = hinge;
  // The stored colour is made opaque, while the sprite below keeps the record's own alpha.
  plate->color = {record.color.r, record.color.g, record.color.b, 1};

  const std::string layer = SortingLayerName(record.layer);
  auto* sprite = Child(*object, "Sprite");
  AddShape(*sprite, engine::PolygonShape{record.outline}, record.color, layer);
  auto* shadow = Child(*sprite, "Shadow");
  AddShape(*shadow, engine::PolygonShape{record.outline}, {0, 0, 0, 0.2f}, layer);
  sprite->AddComponent<ShadowEffect>();
  // The holes are worked out through the plate's transform, so its position and rotation must
  // already be set.
  DressPlate(*sprite, record.outline, record.color, HoleCentres(document, record, board.transform(), object->transform()));

  auto* crack = Child(*object, "BrokenGlass");
  AddShape(*crack, engine::PolylineShape{{{-0.3f, 0.25f}, {0, 0}, {0.35f, 0.1f}, {0, 0}, {-0.1f, -0.35f}}, 0.04f},
           kCrackColor, layer, 20);
  // Hidden until the plate breaks. Its order of 20 puts it above the screws, which draw at 10 in
  // the same sorting layer.
  crack->SetActive(false);
  plate->brokenGlass = crack;

  // The order of the plate's children is fixed: Sprite 0, BrokenGlass 1, ScrewsIn 2, ScrewsOut 3.
  // BuildLevel fetches the two groups by index, so a child added before them would send screws to
  // the wrong parent.
  Child(*object, "ScrewsIn");
  Child(*object, "ScrewsOut");
  return object;
}

BoxScrew* BuildBox(engine::GameObject& boxes, const LevelBox& record, int index, engine::Vec2 waiting,
                   const BoardArtStyle& style, BoxController& queue) {
  auto* object = Child(boxes, "Box" + std::to_string(index));
  object->transform().setLocalPosition(Point(waiting));
  // Three slots give 0.75 * 3 + 0.3 = 2.55.
  const float width = kSlotSpacing * float(record.slots.size()) + 0.3f;
  auto* box = object->AddComponent<BoxScrew>();
  box->color = record.colorScrew;
  box->typeScews = record.slots;
  box->spriteSlot = SlotIcons();

  auto* slots = Child(*object, "Slots");
  for (std::size_t i = 0; i < record.slots.size(); ++i) {
    auto* slotObject = Child(*slots, "Slot" + std::to_string(i));
    // Centres the slots on the box: three stand at -0.75, 0 and 0.75, two at -0.375 and 0.375.
    slotObject->transform().setLocalPosition({(float(i) - float(record.slots.size() - 1) / 2) * kSlotSpacing, 0, -0.01f});
    // The slot's type is used directly as the index into the icons, so each type needs an entry in
    // SlotIcons.
    AddShape(*slotObject, box->spriteSlot[static_cast<std::size_t>(record.slots[i])], kSlotColor, "Default", 1);
    DressBoxSlot(*slotObject, record.colorScrew);
    auto* slot = slotObject->AddComponent<SlotScrew>();
    slot->inBox = true;
    slot->slotInBox = true;
    box->slotScrews.push_back(slot);
  }

  auto* cover = Child(*object, "Cover");
  // The lid waits hidden above the box. CoverPoint, at the box's centre and the same depth, is
  // handed over as posBoxCover.
  cover->transform().setLocalPosition({0, 1.6f, -0.05f});
  AddShape(*cover, engine::RoundedRectShape{{width + 0.1f, 0.95f}, 0.15f}, DrawColor(record.colorScrew), "Default", 5);
  DressLid(*cover, width, record.colorScrew);
  cover->SetActive(false);
  box->boxCover = cover;
  auto* coverPoint = Child(*object, "CoverPoint");
  coverPoint->transform().setLocalPosition({0, 0, -0.05f});
  box->posBoxCover = &coverPoint->transform();

  auto* animator = object->AddComponent<engine::anim::SkeletonAnimation>("box");
  // BoxLook takes an enabled animator as the closing squash, so one left on here would throw
  // sparks on the first frame.
  animator->setEnabled(false);
  box->animator = animator;
  DressBox(*object, width, record.colorScrew, style);
  DressBoxLook(*object, width, queue);
  return box;
}

// The group keeps its parent's origin, as "Boxes" does, so box positions and anchors share the
// same coordinates.
std::vector<engine::Ref<engine::Transform>> BuildPoints(engine::GameObject& parent, std::string name,
                                                        const std::vector<engine::Vec2>& points) {
  auto* group = Child(parent, std::move(name));
  std::vector<engine::Ref<engine::Transform>> refs;
  for (std::size_t i = 0; i < points.size(); ++i) {
    auto* point = Child(*group, "Pos" + std::to_string(i));
    point->transform().setLocalPosition(Point(points[i]));
    refs.push_back(&point->transform());
  }
  return refs;
}

BoxController* BuildBoxQueue(engine::GameObject& root, const LevelBoxQueue& record, const BoardArtStyle& style) {
  auto* object = Child(root, "BoxQueue");
  auto* queue = object->AddComponent<BoxController>();
  auto* boxes = Child(*object, "Boxes");
  // Every box starts at the first single position, which BoxLook treats as off the play area, so
  // waiting boxes stay undrawn until they move. front() needs that list to have an entry.
  for (std::size_t i = 0; i < record.boxes.size(); ++i)
    queue->boxs.push_back(BuildBox(*boxes, record.boxes[i], int(i), record.posSingle.front(), style, *queue));
  queue->posSingle = BuildPoints(*object, "PosSingle", record.posSingle);
  queue->posMultiple = BuildPoints(*object, "PosMultiple", record.posMultiple);
  queue->indexPosSingleCenter = record.indexPosSingleCenter;
  queue->timeMoveBox = record.timeMoveBox;
  return queue;
}

GenericSlotController* BuildHoldingRow(engine::GameObject& root, const LevelHoldingRow& record) {
  auto* object = Child(root, "HoldingRow");
  auto* row = object->AddComponent<GenericSlotController>();
  AddHoldingTray(*object, *row);
  // All slots are built, but those from activeCount on are inactive and can be opened later. With
  // seven slots and a count of 5, Slot5 and Slot6 start closed.
  for (std::size_t i = 0; i < record.slots.size(); ++i) {
    auto* slotObject = Child(*object, "Slot" + std::to_string(i));
    slotObject->transform().setLocalPosition(Point(record.slots[i]));
    AddShape(*slotObject, engine::CircleShape{kSlotIconRadius + 0.06f}, kHoldingSlotColor);
    DressHoldingSlot(*slotObject);
    auto* slot = slotObject->AddComponent<SlotScrew>();
    slot->inBox = false;
    slot->slotInBox = false;
    // Only the full list is filled here. The tray measures slotScrews, which this builder leaves
    // empty.
    row->allGenericSlot.push_back(slot);
    if (int(i) >= record.activeCount) slotObject->SetActive(false);
  }
  return row;
}

}  // namespace

engine::Color DrawColor(ColorScrew color) {
  const auto index = static_cast<std::size_t>(color);
  // A value outside the palette draws white. A negative one becomes a huge index in the cast and
  // is caught by the same test.
  if (index >= kScrewPalette.size()) return {1, 1, 1, 1};
  const PaletteColor c = kScrewPalette[index];
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1};
}

LevelController* BuildLevel(const LevelDocument& document, engine::Transform* parent, const LevelBuildOptions& options) {
  auto& engine = engine::Engine::current();
  RegisterSortingLayers(engine);

  auto* root = engine::GameObject::Create(options.name, parent);
  // Kept inactive while it is assembled, so components do not run with references still unset.
  root->SetActive(false);
  auto* controller = root->AddComponent<LevelController>();

  const BoardArtStyle style = BoardArtStyle::FromPreferences(engine);
  controller->boxController = BuildBoxQueue(*root, document.boxQueue, style);
  controller->genericSlotController = BuildHoldingRow(*root, document.holdingRow);
  // Linked here because the queue is built before the row exists.
  controller->boxController->genericSlot = controller->genericSlotController;

  auto* board = Child(*root, "Board");
  std::map<std::string, engine::GameObject*, std::less<>> groupOf;  // screw id -> its plate's group
  for (const LevelPlate& plate : document.plates) {
    auto* object = BuildPlate(*board, plate, document);
    // Child 2 is ScrewsIn and child 3 is ScrewsOut, following the order in which BuildPlate adds
    // them.
    for (const auto& id : plate.holdingScrews) groupOf[id] = &object->transform().GetChild(2)->gameObject();
    for (const auto& id : plate.otherScrews) groupOf[id] = &object->transform().GetChild(3)->gameObject();
  }
  // A plate's screw groups take their screws in the plate's listed order.
  std::map<std::string, Screw*, std::less<>> screws;
  // A second pass, since groupOf must be filled first. Each id in these lists then has a group,
  // and ids without a record are passed over.
  for (const LevelPlate& plate : document.plates)
    for (const auto* list : {&plate.holdingScrews, &plate.otherScrews})
      for (const auto& id : *list)
        if (const LevelScrew* record = document.FindScrew(id))
          screws[id] = BuildScrew(*groupOf[id], board->transform(), *record, style);
  // Screws that no plate lists go straight onto the board. Without this pass the lookups below
  // would find null for them.
  for (const LevelScrew& record : document.screws)
    if (!groupOf.contains(record.id)) screws[record.id] = BuildScrew(*board, board->transform(), record, style);

  // Walks the document's own order, so the ice and door lists do not depend on how plates list
  // their screws.
  for (const LevelScrew& record : document.screws) {
    if (record.attributeScrew == AttributeScrew::ice) controller->screwIce.push_back(screws[record.id]);
    if (record.attributeScrew == AttributeScrew::door) controller->screwDoor.push_back(screws[record.id]);
  }
  // Indexing the map with an unknown id yields a null pointer, which is dereferenced here, so
  // chain and rope ends must be screws built above.
  for (const LevelChain& chain : document.chains)
    BuildChain(*board, chain, *screws[chain.extraScrew], *screws[chain.mainScrew]);
  for (const LevelRope& rope : document.ropes)
    BuildRope(*board, rope, *screws[rope.startScrew], *screws[rope.endScrew]);

  // Takes the finished id map, so it has to follow the last screw.
  BuildTutorial(*root, document, screws);
  controller->levelHard = document.levelHard;
  // The caller's camera comes first, then the first one in the scene. It stays null if there is
  // neither.
  controller->camMain = options.camera ? options.camera : FindCamera(engine);

  // Must stay last: from here on the level is live, and its components expect the queue, the row,
  // the screws and the camera to be in place.
  root->SetActive(true);
  return controller;
}

}  // namespace boltbox
