/*
 * Starts the game services and then builds the splash screen in code, with the start result
 * deciding what appears. The title is shown in both cases. If the start failed, an error line
 * follows and building stops; otherwise AddLoadingBar makes the bar and its parts are handed to a
 * SplashController. The small Add helpers create one object each, so the layout reads as a list of
 * anchors, offsets and sizes.
 */
#include "services/startup/splash_scene.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/startup/service_start.h"
#include "services/startup/splash_controller.h"
#include "services/startup/text_loading.h"

namespace boltbox {
namespace {

constexpr engine::Color kBackground{0.16f, 0.19f, 0.27f, 1};
constexpr engine::Color kTitle{0.96f, 0.97f, 1, 1};
constexpr engine::Color kBarBack{0.09f, 0.11f, 0.17f, 1};
constexpr engine::Color kBarFill{0.98f, 0.62f, 0.20f, 1};
constexpr engine::Color kScrewHead{0.76f, 0.79f, 0.84f, 1};
constexpr engine::Color kScrewSlot{0.30f, 0.32f, 0.37f, 1};
constexpr engine::Color kLoadingText{0.86f, 0.89f, 0.94f, 1};
constexpr engine::Color kErrorText{1, 0.55f, 0.5f, 1};

constexpr engine::Vec2 kBarSize{800, 56};
constexpr float kTrackPadding = 10;  // the rounded track shows around the square-ended fill
constexpr float kScrewSize = 96;
// The bar stops at 95 %; so does the screw.
constexpr float kScrewEndX = kBarSize.x * 0.95f;

engine::ui::RectTransform* AddRect(engine::Engine& engine, const std::string& name, engine::Transform& parent,
                                   engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
  auto* rect = engine.CreateObject(name, &parent)->AddComponent<engine::ui::RectTransform>();
  // The same point serves as both anchors, so the rect hangs from one spot of its parent and keeps
  // its given size whatever the parent's size is.
  rect->setAnchors(anchor, anchor);
  rect->setAnchoredPosition(position);
  rect->setSizeDelta(size);
  return rect;
}

engine::ui::Text* AddText(engine::Engine& engine, const std::string& name, engine::Transform& parent,
                          engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, float fontSize,
                          engine::Color color) {
  auto* text = AddRect(engine, name, parent, anchor, position, size)->gameObject().AddComponent<engine::ui::Text>();
  text->setFontSize(fontSize);
  text->setColor(color);
  return text;
}

engine::ui::Image* AddImage(engine::Engine& engine, const std::string& name, engine::Transform& parent,
                            engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, engine::Color color,
                            float cornerRadius) {
  auto* image = AddRect(engine, name, parent, anchor, position, size)->gameObject().AddComponent<engine::ui::Image>();
  image->setColor(color);
  image->setCornerRadius(cornerRadius);
  // These images are decoration, so they are kept from catching taps.
  image->setRaycastTarget(false);
  return image;
}

// Hands the parts of the bar that the controller needs to BuildSplashScene. The pointers refer to
// objects in the canvas hierarchy and do not own them.
struct LoadingBar {
  engine::GameObject* group;
  engine::ui::Image* fill;
  engine::ui::RectTransform* screw;
  engine::ui::RectTransform* screwEnd;
};

LoadingBar AddLoadingBar(engine::Engine& engine, engine::Transform& canvas) {
  // The group is exactly as wide as the fill. A child anchored at x 0 therefore starts at the
  // fill's left end, and the screw's end point at 760 lies 95 % along the 800 wide bar. A wider
  // group would break that match.
  engine::ui::RectTransform* group = AddRect(engine, "Loading", canvas, {0.5f, 0.3f}, {}, {kBarSize.x, 240});
  engine::Transform& parent = group->transform();
  // Padding counts on both sides: 800 by 56 becomes 820 by 76. Half the height, 38, is then the
  // corner radius that makes the ends of the track fully round.
  const engine::Vec2 track{kBarSize.x + 2 * kTrackPadding, kBarSize.y + 2 * kTrackPadding};
  AddImage(engine, "BarBack", parent, {0.5f, 0.5f}, {}, track, kBarBack, track.y / 2);
  engine::ui::Image* fill = AddImage(engine, "BarFill", parent, {0.5f, 0.5f}, {}, kBarSize, kBarFill, 0);
  fill->setFillMethod(engine::ui::FillMethod::Horizontal);
  // Progress is a fill amount, starting at empty, while the rect keeps its full size.
  fill->setFillAmount(0);

  // The screw and its end point hang from the bar's left end, so their x is the distance along it.
  engine::ui::RectTransform* screwEnd = AddRect(engine, "ScrewEnd", parent, {0, 0.5f}, {kScrewEndX, 0}, {0, 0});
  engine::ui::Image* screw =
      AddImage(engine, "Screw", parent, {0, 0.5f}, {}, {kScrewSize, kScrewSize}, kScrewHead, kScrewSize / 2);
  // The slot is a child of the screw head, so it moves with it. At a head size of 96 it measures
  // 57.6 by 13.44, and its radius of 6.72 is half its height.
  engine::ui::Image* slot =
      AddImage(engine, "Slot", screw->transform(), {0.5f, 0.5f}, {}, {kScrewSize * 0.6f, kScrewSize * 0.14f}, kScrewSlot,
               kScrewSize * 0.07f);
  slot->transform().setLocalRotationZ(45);

  engine::ui::Text* label =
      AddText(engine, "LoadingText", parent, {0.5f, 0.5f}, {0, -100}, {300, 70}, 52, kLoadingText);
  // Left alignment keeps the start of the text in place if its length changes.
  label->setAlign(engine::ui::TextAlign::Left);
  label->gameObject().AddComponent<TextLoading>();

  // AddImage returns the image, so the screw's rect is looked up on the same object, where AddRect
  // has put one.
  return {&group->gameObject(), fill, screw->gameObject().GetComponent<engine::ui::RectTransform>(), screwEnd};
}

}  // namespace

void BuildSplashScene(engine::Engine& engine) {
  const ServiceStartResult started = StartGameServices(engine);
  engine::RenderSystem::Of(engine).setClearColor(kBackground);

  engine::GameObject* root = engine.CreateObject("Canvas");
  root->AddComponent<engine::ui::Canvas>();
  engine::Transform& canvas = root->transform();
  engine::ui::Text* title = AddText(engine, "Title", canvas, {0.5f, 0.62f}, {}, {900, 200}, 150, kTitle);
  title->setText("boltbox");

  // Only the first error is shown, and a failed result must hold at least one, since front() needs
  // an element. Returning here means no SplashController is created, so the screen stays at the
  // title and the message.
  if (!started.ok()) {
    engine::ui::Text* error =
        AddText(engine, "StartError", canvas, {0.5f, 0.35f}, {}, {1000, 200}, 44, kErrorText);
    error->setText("The game cannot start: " + started.errors.front());
    return;
  }

  const LoadingBar bar = AddLoadingBar(engine, canvas);
  engine::GameObject* object = engine.CreateObject("SplashController");
  // Inactive until its fields are set: it scales the listed elements as it wakes.
  object->SetActive(false);
  auto* controller = object->AddComponent<SplashController>();
  controller->imgSlider = bar.fill;
  controller->screw = bar.screw;
  controller->posEndScrew = bar.screwEnd;
  // The group stands for the whole bar, so track, fill, screw and text are scaled together with
  // the title.
  controller->uiScale = {&title->gameObject(), bar.group};
  object->SetActive(true);
}

}  // namespace boltbox
