/*
 * Lets a test assemble a small board in code and follow it through recorded trace events. The
 * level stays inactive while plates, covers and screws are added under it, and Begin then
 * activates everything together and runs one frame. Slots stand outside the level and are active
 * from the moment they are added. What the board reports afterwards collects in trace, where Count
 * looks events up by name.
 */
#pragma once
// A board built by hand the way the level builder lays it out: plates with their sprite, crack,
// holding-screw and other-screw children, screws with body and head, free slots, and the trace.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/board/board_trace.h"
#include "game/board/const_tag.h"
#include "game/board/door_screw.h"
#include "game/board/panels.h"
#include "game/board/screw.h"
#include "game/board/shadow_effect.h"
#include "game/board/slot_screw.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/hinge_joint2d.h"
#include "platform/physics/physics_world2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/shape_renderer.h"

namespace boltbox::board_a {

// Used for both the screw's collider and its drawn head, so what is seen and what is hit agree.
inline constexpr float kHeadRadius = 0.3f;
// Upper plates lie nearer the viewer.
inline float PlateDepth(int layer) { return -static_cast<float>(layer); }

// Takes half extents and lists the corners counterclockwise from the lower left. Centre (1, 0)
// with half (2, 1) spans (-1, -1) to (3, 1).
inline std::vector<engine::Vec2> Box(engine::Vec2 centre, engine::Vec2 half) {
  return {{centre.x - half.x, centre.y - half.y},
          {centre.x + half.x, centre.y - half.y},
          {centre.x + half.x, centre.y + half.y},
          {centre.x - half.x, centre.y + half.y}};
}

struct TraceLine {
  std::string event;
  nlohmann::json fields;
};

struct BoardFixtureA {
  BoardFixtureA() {
    // The callback keeps a pointer to this fixture, so the fixture has to stay at its address
    // while the engine lives. The event name is copied because it arrives as a view.
    engine.AddSystem<BoardTrace>([this](std::string_view event, const nlohmann::json& fields) {
      trace.push_back({std::string(event), fields});
    });
    level = engine::GameObject::Create("Level");
    // Keeps the components added below from starting on a half-built board.
    level->SetActive(false);
    board = engine::GameObject::Create("Board", &level->transform());
  }

  // A plate on `layer` with the given outline (plate-local), at `position` on the board.
  Panels* AddPlate(std::string id, int layer, std::vector<engine::Vec2> outline, engine::Vec2 position,
                   float rotation = 0) {
    auto* plate = engine::GameObject::Create(std::move(id), &board->transform());
    plate->setTag(std::string(ConstTag::Panel));
    plate->setLayer(layer);
    plate->transform().setLocalPosition({position.x, position.y, PlateDepth(layer)});
    plate->transform().setLocalRotationZ(rotation);
    // A static body with its hinge disabled leaves the plate hanging exactly where it was placed.
    plate->AddComponent<engine::Rigidbody2D>()->setBodyType(engine::RigidbodyType2D::Static);
    plate->AddComponent<engine::PolygonCollider2D>()->SetOutline(outline);
    auto* hinge = plate->AddComponent<engine::HingeJoint2D>();
    hinge->setAutoConfigureConnectedAnchor(false);
    hinge->setEnabled(false);

    // The order of the children is part of the layout: Sprite is 0, BrokenGlass 1, ScrewsIn 2 and
    // ScrewsOut 3. The screw helpers below fetch 2 and 3 by index, so a child inserted earlier
    // would send screws to the wrong parent.
    auto* sprite = engine::GameObject::Create("Sprite", &plate->transform());
    auto* renderer = sprite->AddComponent<engine::ShapeRenderer>();
    renderer->setShape(engine::PolygonShape{outline});
    renderer->setColor({0.2f, 0.6f, 0.9f, 0.5f});
    sprite->AddComponent<ShadowEffect>();
    engine::GameObject::Create("Shadow", &sprite->transform())
        ->AddComponent<engine::ShapeRenderer>()
        ->setShape(engine::PolygonShape{outline});
    auto* crack = engine::GameObject::Create("BrokenGlass", &plate->transform());
    // Hidden from the start, so a plate begins uncracked.
    crack->SetActive(false);
    engine::GameObject::Create("ScrewsIn", &plate->transform());
    engine::GameObject::Create("ScrewsOut", &plate->transform());

    auto* panels = plate->AddComponent<Panels>();
    panels->brokenGlass = crack;
    return panels;
  }

  // A bare plate collider with no plate logic: it only covers what lies behind it. Its depth is
  // the layer's unless given.
  engine::GameObject* AddCover(int layer, std::vector<engine::Vec2> outline, std::optional<float> depth = {}) {
    auto* cover = engine::GameObject::Create("Cover", &board->transform());
    cover->setTag(std::string(ConstTag::Panel));
    cover->setLayer(layer);
    // A given depth replaces the one from the layer but leaves the layer itself alone. Layer 2
    // lies at -2 by default and at 0.5 if 0.5 is passed.
    cover->transform().setLocalPosition({0, 0, depth.value_or(PlateDepth(layer))});
    cover->AddComponent<engine::Rigidbody2D>()->setBodyType(engine::RigidbodyType2D::Static);
    cover->AddComponent<engine::PolygonCollider2D>()->SetOutline(outline);
    return cover;
  }

  // A screw that holds no plate, at `position` (world) on the board.
  Screw* AddScrew(std::string id, engine::Vec3 position, int layer = 0,
                  AttributeScrew attribute = AttributeScrew::none) {
    return MakeScrew(std::move(id), board->transform(), position, layer, attribute);
  }
  // A screw holding the plate, authored at the plate's depth.
  Screw* AddHoldingScrew(Panels& plate, std::string id, engine::Vec2 position) {
    // Layer and depth come from the plate, so the caller gives just x and y, in world coordinates.
    const int layer = plate.gameObject().layer();
    return MakeScrew(std::move(id), *plate.transform().GetChild(2), {position.x, position.y, PlateDepth(layer)},
                     layer, AttributeScrew::none);
  }
  Screw* AddOtherScrew(Panels& plate, std::string id, engine::Vec3 position, int layer) {
    // Here depth and layer are the caller's, so the screw may lie on another layer than the plate
    // it is listed under.
    return MakeScrew(std::move(id), *plate.transform().GetChild(3), position, layer, AttributeScrew::none);
  }

  SlotScrew* AddSlot(std::string id, engine::Vec3 position) {
    // Created without a parent, so activating or hiding the level does not affect the slot.
    auto* object = engine::GameObject::Create(std::move(id));
    object->transform().setPosition(position);
    auto* slot = object->AddComponent<SlotScrew>();
    // Both flags are cleared to make this a free slot and not one belonging to a box.
    slot->inBox = false;
    slot->slotInBox = false;
    return slot;
  }

  // Activates the level as the builder does and lets every Start run.
  void Begin() {
    level->SetActive(true);
    engine.RunFrames(1);
  }

  int Count(std::string_view event) const {
    int n = 0;
    for (const auto& line : trace) n += line.event == event ? 1 : 0;
    return n;
  }

  std::vector<TraceLine> trace;  // declared before the engine: components write into it
  // The fixed seed makes random choices repeat from run to run.
  engine::Engine engine{engine::EngineOptions{.seed = 1, .assetsFolder = BOLTBOX_ASSETS_DIR}};
  engine::GameObject* level = nullptr;
  engine::GameObject* board = nullptr;

 private:
  Screw* MakeScrew(std::string id, engine::Transform& parent, engine::Vec3 position, int layer,
                   AttributeScrew attribute) {
    auto* object = engine::GameObject::Create(std::move(id), &parent);
    object->setTag(std::string(ConstTag::Screw));
    object->setLayer(layer);
    // Set in world space after parenting, so a moved or rotated plate does not shift the screw.
    object->transform().setPosition(position);
    // Kinematic, so gravity does not pull the screw off the board.
    object->AddComponent<engine::Rigidbody2D>()->setBodyType(engine::RigidbodyType2D::Kinematic);
    object->AddComponent<engine::CircleCollider2D>()->setRadius(kHeadRadius);
    auto* body = engine::GameObject::Create("Body", &object->transform());
    auto* skeleton = body->AddComponent<engine::anim::SkeletonAnimation>("screw");
    // The name follows the layer number, for example Layer2 for layer 2.
    skeleton->sortingLayerName = "Layer" + std::to_string(layer);
    skeleton->sortingOrder = 10;
    engine::GameObject::Create("Head", &object->transform())
        ->AddComponent<engine::ShapeRenderer>()
        ->setShape(engine::CircleShape{kHeadRadius});
    // Door screws alone get this extra child, and it is in place before the Screw component is
    // added.
    if (attribute == AttributeScrew::door) engine::GameObject::Create("Door", &object->transform())->AddComponent<DoorScrew>();
    auto* screw = object->AddComponent<Screw>();
    screw->attributeScrew = attribute;
    return screw;
  }
};

}  // namespace boltbox::board_a
