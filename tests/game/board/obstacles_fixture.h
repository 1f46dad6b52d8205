#pragma once
// A hand-built board for the obstacle tests: screws laid out as the level builder lays them out,
// obstacles from the obstacle builder, a plate that covers chosen spots, and the board trace.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/board/board_trace.h"
#include "game/board/const_tag.h"
#include "game/board/obstacle_builder.h"
#include "game/board/screw.h"
#include "game/board/slot_screw.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics_world2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/shape_renderer.h"

namespace boltbox::obstacles_test {

struct TraceLine {
  std::string event;
  nlohmann::json fields;
};

class ObstacleBoard : public ::testing::Test {
 protected:
  ObstacleBoard() {
    engine.AddSystem<BoardTrace>([this](std::string_view event, const nlohmann::json& fields) {
      trace.push_back({std::string(event), fields});
    });
    root = engine::GameObject::Create("Level");
    root->SetActive(false);
    board = engine::GameObject::Create("Board", &root->transform());
  }

  // A screw object: body, check-ring head, and the ice or door the builder gives it.
  Screw* AddScrew(std::string id, engine::Vec3 position, int layer = 0,
                  AttributeScrew attribute = AttributeScrew::none, StatusDoor door = StatusDoor::open) {
    auto* object = engine::GameObject::Create(std::move(id), &board->transform());
    object->setTag(std::string(ConstTag::Screw));
    object->setLayer(layer);
    object->transform().setLocalPosition(position);
    object->AddComponent<engine::Rigidbody2D>()->setBodyType(engine::RigidbodyType2D::Kinematic);
    object->AddComponent<engine::CircleCollider2D>()->setRadius(0.3f);
    auto* body = engine::GameObject::Create("Body", &object->transform());
    auto* skeleton = body->AddComponent<engine::anim::SkeletonAnimation>("screw");
    skeleton->sortingLayerName = "Layer" + std::to_string(layer);
    skeleton->sortingOrder = 10;
    auto* head = engine::GameObject::Create("Head", &object->transform());
    head->AddComponent<engine::ShapeRenderer>()->setShape(engine::CircleShape{0.3f});
    auto* screw = object->AddComponent<Screw>();
    screw->attributeScrew = attribute;
    if (attribute == AttributeScrew::ice) BuildIce(*object);
    if (attribute == AttributeScrew::door) BuildDoor(*object, door);
    return screw;
  }

  // A plate on a high layer over a square around centre: it covers every lower screw there.
  engine::GameObject* AddCover(engine::Vec2 centre, float half = 1, int layer = 9) {
    auto* plate = engine::GameObject::Create("Cover", &board->transform());
    plate->setTag(std::string(ConstTag::Panel));
    plate->setLayer(layer);
    plate->transform().setLocalPosition({centre.x, centre.y, -1});
    plate->AddComponent<engine::Rigidbody2D>()->setBodyType(engine::RigidbodyType2D::Static);
    plate->AddComponent<engine::PolygonCollider2D>()->SetPieces({{{-half, -half}, {half, -half}, {half, half}, {-half, half}}});
    return plate;
  }

  SlotScrew* AddSlot(engine::Vec3 position) {
    auto* object = engine::GameObject::Create("Slot", &root->transform());
    object->transform().setLocalPosition(position);
    auto* slot = object->AddComponent<SlotScrew>();
    slot->inBox = false;
    slot->slotInBox = false;
    return slot;
  }

  // Activates the tree as the level builder does and lets the starts run.
  void Activate() {
    root->SetActive(true);
    engine.RunFrames(1);
    engine::PhysicsWorld2D::Of(engine).SyncTransforms();
  }

  std::vector<TraceLine> Events(std::string_view name) const {
    std::vector<TraceLine> out;
    for (const auto& line : trace)
      if (line.event == name) out.push_back(line);
    return out;
  }

  std::vector<TraceLine> trace;  // outlives the engine's teardown
  engine::Engine engine{engine::EngineOptions{.assetsFolder = BOLTBOX_ASSETS_DIR}};
  engine::GameObject* root = nullptr;
  engine::GameObject* board = nullptr;
};

}  // namespace boltbox::obstacles_test
