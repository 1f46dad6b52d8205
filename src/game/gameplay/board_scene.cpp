/*
 * Assembles the objects a level is played on: collision layers, camera, backdrop, host with its
 * two anchors, outcome recorder and the trigger below the board. The returned BoardScene points at
 * the main ones, and its camera is what a level loaded afterwards is built with. The outcome
 * recorder listens for win and lose events and holds on to the first of each.
 */
#include "game/gameplay/board_scene.h"

#include <any>
#include <utility>

#include "game/board/board_trace.h"
#include "game/board/limit_below_colision.h"
#include "game/gameplay/board_backdrop.h"
#include "game/gameplay/board_host.h"
#include "game/gameplay/camera_controller.h"
#include "game/gameplay/level_builder.h"
#include "game/state/event_dispatcher.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/physics/physics_world2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/render/camera.h"
#include "platform/render/camera_view.h"

namespace boltbox {

void LevelOutcome::Awake() {
  RegisterListener(this, EventID::LevelWin, EventCallback::Make(this, "LevelWin", [this](const std::any&) {
                     // A repeated win event stops here, so the trace gets a single "win".
                     if (won) return;
                     won = true;
                     BoardTrace::Emit(engine(), "win");
                   }));
  RegisterListener(this, EventID::LevelLose, EventCallback::Make(this, "LevelLose", [this](const std::any& payload) {
                     // The pointer form of any_cast gives null for a payload of another type, so
                     // such an event is ignored. A later loss does not replace the first reason.
                     if (const auto* type = std::any_cast<TypeLose>(&payload); type && !lost) lost = *type;
                   }));
}

void LevelOutcome::OnDestroy() {
  if (auto* bus = EventDispatcher::Current()) {
    // Built from the same owner and name as in Awake, with an empty function in place of the
    // handler; the names in both places have to stay in step.
    bus->RemoveListener(EventID::LevelWin, EventCallback::Make(this, "LevelWin", {}));
    bus->RemoveListener(EventID::LevelLose, EventCallback::Make(this, "LevelLose", {}));
  }
}

BoardScene CreateBoardScene(engine::Engine& engine) {
  return CreateBoardScene(engine, [](engine::GameObject& object) { return object.AddComponent<BoardHost>(); });
}

// The host that addHost returns is used at once for the anchors, so it must not be null.
BoardScene CreateBoardScene(engine::Engine& engine, const std::function<BoardHost*(engine::GameObject&)>& addHost) {
  using namespace board_layout;
  BoardScene scene;

  auto& layers = engine::PhysicsWorld2D::Of(engine).layers();
  // Starting b at a visits each pair once. Layers collide with themselves and with the kill area:
  // 2 with 2, but not 2 with another ordinary layer. The kill layer is matched as b, the higher
  // number, so it pairs with layers numbered up to its own.
  for (int a = 0; a < engine::kLayerCount; ++a)
    for (int b = a; b < engine::kLayerCount; ++b) layers.SetCollision(a, b, a == b || b == kKillAreaLayer);

  auto* cameraObject = engine.CreateObject("Main Camera");
  cameraObject->setTag("MainCamera");
  cameraObject->transform().setPosition({0, 0, kCameraZ});
  scene.camera = cameraObject->AddComponent<engine::Camera>();
  scene.camera->setOrthographicSize(kOrthographicSize);
  cameraObject->AddComponent<engine::CameraView>();
  cameraObject->AddComponent<CameraController>();

  AddBackdrop(engine, Pegboard{});

  auto* gamePlayObject = engine.CreateObject("GamePlayController");
  scene.host = addHost(*gamePlayObject);
  auto* posBox = engine.CreateObject("PosBox", &gamePlayObject->transform());
  posBox->transform().setPosition({0, kPosBoxY, 0});
  auto* posGenericSlot = engine.CreateObject("PosGenericSlot", &gamePlayObject->transform());
  posGenericSlot->transform().setPosition({0, kPosGenericSlotY, 0});
  // The anchors are handed over before any level is built, as the box queue and the holding row
  // line up with them.
  scene.host->posBox = &posBox->transform();
  scene.host->posGenericSlot = &posGenericSlot->transform();
  scene.outcome = gamePlayObject->AddComponent<LevelOutcome>();

  scene.killArea = engine.CreateObject("LimitBelow");
  scene.killArea->transform().setPosition({0, kKillAreaY, 0});
  scene.killArea->setLayer(kKillAreaLayer);
  auto* trigger = scene.killArea->AddComponent<engine::PolygonCollider2D>();
  // A trigger reports what enters it without stopping it, so falling pieces pass through.
  trigger->setTrigger(true);
  // One rectangular piece around the object's origin, its corners listed anticlockwise from the
  // bottom left.
  trigger->SetPieces({{{-kKillAreaHalfWidth, -kKillAreaHalfHeight},
                       {kKillAreaHalfWidth, -kKillAreaHalfHeight},
                       {kKillAreaHalfWidth, kKillAreaHalfHeight},
                       {-kKillAreaHalfWidth, kKillAreaHalfHeight}}});
  scene.killArea->AddComponent<LimitBelowColision>();
  return scene;
}

// Needs a scene from CreateBoardScene, whose layers, host and anchors are then in place; of the
// scene itself just the camera is passed on.
LevelController* LoadBoardLevel(const BoardScene& scene, const LevelDocument& document, std::string name) {
  return BuildLevel(document, nullptr, {.name = std::move(name), .camera = scene.camera});
}

}  // namespace boltbox
