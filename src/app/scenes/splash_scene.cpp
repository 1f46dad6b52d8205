/*
 * Starts the game's services, then builds one of two splash screens over the same backdrop and
 * logo. If the start succeeded, it adds the loading bar and a controller that is given the bar's
 * moving parts. If it failed, it shows the first error and adds no controller. The bar's track,
 * fill and screw path are all worked out from one size, so they stay in step.
 */
#include "app/scenes/splash_scene.h"

#include "app/startup/service_start.h"
#include "game/gameplay/board_backdrop.h"
#include "platform/engine/engine.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/kit/logo.h"
#include "ui/kit/palette.h"
#include "ui/kit/ui_layout.h"
#include "ui/splash/splash_controller.h"
#include "ui/splash/text_loading.h"

namespace boltbox {
namespace {

constexpr engine::Color kBarBack{0.09f, 0.11f, 0.17f, 1};
constexpr engine::Color kScrewHead{0.76f, 0.79f, 0.84f, 1};
constexpr engine::Color kScrewSlot{0.30f, 0.32f, 0.37f, 1};
constexpr engine::Color kLoadingText{0.86f, 0.89f, 0.94f, 1};
constexpr engine::Color kErrorText{1, 0.55f, 0.5f, 1};

// The track, the group and the screw's end point are derived from this size, so a change here
// moves them together. The screw's path ends at 0.95 of 800, which is 760.
constexpr engine::Vec2 kBarSize{800, 56};
constexpr float kTrackPadding = 10;  // the rounded track shows around the square-ended fill
constexpr float kScrewSize = 96;
// The bar stops at 95 %; so does the screw.
constexpr float kScrewEndX = kBarSize.x * 0.95f;

using ui_kit::kCentre;

// The parts of the bar that the splash controller needs. The pointers refer to objects of the
// scene, and this struct does not own them.
struct LoadingBar {
  engine::GameObject* group;
  engine::ui::Image* fill;
  engine::ui::RectTransform* screw;
  engine::ui::RectTransform* screwEnd;
};

// Hangs every piece from one group node, so the whole bar can be placed or scaled through that
// node. Pieces that overlap are added from back to front: track, fill, screw.
LoadingBar AddLoadingBar(engine::Transform& canvas) {
  engine::ui::RectTransform* group =
      ui_kit::AddNode(canvas, "Loading", {.size = {kBarSize.x, 240}, .anchor = {0.5f, 0.3f}, .pivot = kCentre});
  engine::Transform& parent = group->transform();
  // Ten units of padding on each side turn 800 x 56 into 820 x 76. The corner radius below is half
  // that height, 38, which makes the track's ends half circles.
  const engine::Vec2 track{kBarSize.x + 2 * kTrackPadding, kBarSize.y + 2 * kTrackPadding};
  ui_kit::AddPanel(parent, "BarBack", {.size = track}, kBarBack, track.y / 2);
  engine::ui::Image* fill = ui_kit::AddPanel(parent, "BarFill", {.size = kBarSize}, ui_kit::kActionOrange, 0);
  // Progress is shown by raising the fill amount from 0, so the image keeps its full size
  // throughout.
  fill->setFillMethod(engine::ui::FillMethod::Horizontal);
  fill->setFillAmount(0);

  // The screw and its end point hang from the bar's left end, so their x is the distance along it.
  engine::ui::RectTransform* screwEnd = ui_kit::AddNode(
      parent, "ScrewEnd", {.position = {kScrewEndX, 0}, .size = {0, 0}, .anchor = {0, 0.5f}, .pivot = kCentre});
  // A corner radius of half the side turns the 96 x 96 panel into a disc. Its anchor and pivot
  // match those of the end point, so the positions of the two can be compared directly.
  engine::ui::Image* screw =
      ui_kit::AddPanel(parent, "Screw", {.size = {kScrewSize, kScrewSize}, .anchor = {0, 0.5f}, .pivot = kCentre},
                       kScrewHead, kScrewSize / 2);
  // The slot is a child of the screw and so travels with it. Its radius is half its height, which
  // rounds both ends.
  engine::ui::Image* slot = ui_kit::AddPanel(screw->transform(), "Slot", {.size = {kScrewSize * 0.6f, kScrewSize * 0.14f}},
                                             kScrewSlot, kScrewSize * 0.07f);
  slot->transform().setLocalRotationZ(45);

  engine::ui::Text* label =
      ui_kit::AddLabel(parent, "LoadingText", {.position = {0, -100}, .size = {300, 70}}, "", 52, kLoadingText);
  // Aligned left, the text keeps its starting point when its length changes; centred text would
  // shift sideways.
  label->setAlign(engine::ui::TextAlign::Left);
  label->gameObject().AddComponent<TextLoading>();

  return {&group->gameObject(), fill, ui_kit::RectOf(screw->gameObject()), screwEnd};
}

}  // namespace

void BuildSplashScene(engine::Engine& engine) {
  // Comes first because its result decides which of the two splash screens is built.
  const ServiceStartResult started = StartGameServices(engine);
  engine::RenderSystem::Of(engine).setClearColor(ui_kit::kNightBlue);
  AddBackdrop(engine, std::nullopt);

  engine::GameObject* root = engine.CreateObject("Canvas");
  root->AddComponent<engine::ui::Canvas>();
  engine::Transform& canvas = root->transform();
  engine::ui::RectTransform* title =
      ui_kit::AddLogo(canvas, "Title", {.size = {900, ui_kit::kLogoSize.y}, .anchor = {0.5f, 0.62f}});

  // Reading the first error relies on a failed result carrying at least one.
  if (!started.ok()) {
    ui_kit::AddLabel(canvas, "StartError", {.size = {1000, 200}, .anchor = {0.5f, 0.35f}, .pivot = kCentre},
                     "The game cannot start: " + started.errors.front(), 44, kErrorText);
    // Without a SplashController, nothing built here leads on to another scene, and the message
    // stays in view.
    return;
  }

  const LoadingBar bar = AddLoadingBar(canvas);
  engine::GameObject* object = engine.CreateObject("SplashController");
  // Inactive until its fields are set: it scales the listed elements as it wakes.
  object->SetActive(false);
  auto* controller = object->AddComponent<SplashController>();
  controller->imgSlider = bar.fill;
  controller->screw = bar.screw;
  controller->posEndScrew = bar.screwEnd;
  // The bar's group stands for everything in it: fill, screw and label scale along with their
  // parent.
  controller->uiScale = {&title->gameObject(), bar.group};
  object->SetActive(true);
}

}  // namespace boltbox
