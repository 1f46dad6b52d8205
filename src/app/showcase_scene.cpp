/*
 * Registers a demo scene built wholly in code: overlapping plates with a screw in each corner, a
 * title and a button. Nothing is created at registration; loading the scene runs the builder,
 * which sets the clear colour and then adds camera, plates, screws and canvas. Plate and screw
 * positions and draw orders come from the showcase layout, and the camera keeps the board's width
 * fitted to the screen so those positions map to predictable pixels.
 */
#include "app/showcase_scene.h"

#include "app/showcase_layout.h"
#include "game/audio/sound_controller.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/camera_view.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/shape_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "ui/kit/palette.h"
#include "ui/kit/ui_layout.h"

#include <string>

namespace boltbox {

namespace {

constexpr engine::Color kScrewRim{0.15f, 0.15f, 0.18f, 1};

// Keeps the whole board width on screen as the window changes shape.
class BoardWidthFit : public engine::Component {
 protected:
  void Awake() override { Fit(); }
  void LateUpdate() override { Fit(); }

 private:
  // At 1080x1920 the aspect is 0.5625 and the half height 5 / 0.5625 = 8.89 units, which gives 108
  // pixels per unit, the same as 1080 / 10 across. An empty size is skipped, as it would mean
  // dividing by zero.
  void Fit() {
    const engine::PixelSize size = engine::Screen::Of(engine()).size();
    if (size.width <= 0 || size.height <= 0) return;
    if (auto* camera = gameObject().GetComponent<engine::Camera>())
      camera->setOrthographicSize(showcase::OrthographicSizeFor(float(size.width) / float(size.height)));
  }
};

void AddCamera(engine::Engine& engine) {
  engine::GameObject* object = engine.CreateObject("Main Camera");
  object->setTag("MainCamera");
  object->transform().setPosition({0, 0, -10});
  // The camera goes on before BoardWidthFit, whose Fit looks for it on the same object and does
  // nothing without one.
  object->AddComponent<engine::Camera>();
  object->AddComponent<BoardWidthFit>();
  object->AddComponent<engine::CameraView>();
}

void AddPlates(engine::Engine& engine) {
  int index = 0;
  for (const showcase::PlateLayout& plate : showcase::kPlates) {
    engine::GameObject* object = engine.CreateObject("Plate" + std::to_string(index++));
    object->transform().setPosition(engine::Vec3(plate.centre));
    auto* shape = object->AddComponent<engine::ShapeRenderer>();
    shape->setShape(engine::RoundedRectShape{plate.size, plate.cornerRadius});
    shape->setColor(plate.color);
    shape->setSortingOrder(plate.sortingOrder);
  }
}

void AddScrews(engine::Engine& engine) {
  for (std::size_t i = 0; i < showcase::kScrewCount; ++i) {
    engine::GameObject* rim = engine.CreateObject("Screw" + std::to_string(i));
    rim->transform().setPosition(engine::Vec3(showcase::ScrewPosition(i)));
    auto* rimShape = rim->AddComponent<engine::ShapeRenderer>();
    // A rim circle of radius 0.38 under a head of 0.32 leaves a ring 0.06 wide.
    rimShape->setShape(engine::CircleShape{showcase::kScrewRadius + showcase::kScrewRimWidth});
    rimShape->setColor(kScrewRim);
    rimShape->setSortingOrder(showcase::kScrewSortingOrder);

    engine::GameObject* head = engine.CreateObject("Head", &rim->transform());
    // The head is the rim's child with no offset, so moving the rim moves both. Order 11 puts it
    // over the rim's 10, and both lie over the plates' 0 to 2.
    auto* headShape = head->AddComponent<engine::ShapeRenderer>();
    headShape->setShape(engine::CircleShape{showcase::kScrewRadius});
    headShape->setColor(showcase::ScrewColor(showcase::ScrewColorAt(i)));
    headShape->setSortingOrder(showcase::kScrewSortingOrder + 1);
  }
}

void AddCanvas(engine::Engine& engine) {
  engine::GameObject* root = engine.CreateObject("Canvas");
  root->AddComponent<engine::ui::Canvas>();

  ui_kit::AddLabel(root->transform(), "Title", {.position = {0, -110}, .size = {900, 170}, .anchor = {0.5f, 1}},
                   "boltbox", 130, ui_kit::kDarkInk);
  engine::ui::Button* button = ui_kit::AddLabelledButton(
      root->transform(), "ClickButton", {.position = {0, 150}, .size = {520, 150}, .anchor = {0.5f, 0}},
      {.face = ui_kit::kActionOrange, .cornerRadius = 40, .label = "Click", .fontSize = 70, .ink = ui_kit::kWhite});
  // Without a sound controller when the scene loads, the button is still made, just not hooked up
  // for sound.
  if (SoundController::instance) SoundController::instance->AddSoundForButton(button);
}

}  // namespace

void RegisterShowcaseScene(engine::Engine& engine) {
  engine.RegisterScene(kShowcaseBuildIndex, std::string(kShowcaseSceneName), [&engine](engine::Scene&) {
    engine::RenderSystem::Of(engine).setClearColor(showcase::kBackground);
    AddCamera(engine);
    AddPlates(engine);
    AddScrews(engine);
    AddCanvas(engine);
  });
}

}  // namespace boltbox
