/*
 * Feeds pointer events straight into the UI event system and checks which buttons report a click.
 * Each button made by the fixture appends its name to a shared list, so the list shows both who
 * was clicked and in what order. The tests cover stacking within a canvas and between canvases,
 * controls that are inactive, disabled or not interactable, listeners changed during a click, and
 * the pressed look. No engine frame is stepped: the result of each Feed is checked directly after
 * it.
 */
#include "platform/engine/engine.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

// A 540 x 960 screen showing the 1080 x 1920 canvas at half size: canvas units are two pixels.
struct UiInputFixture : ::testing::Test {
  std::vector<std::string> clicks;
  Engine engine;
  Canvas* canvas = nullptr;

  UiInputFixture() {
    Screen::Of(engine).setSize({540, 960});
    canvas = engine.CreateObject("canvas")->AddComponent<Canvas>();
  }

  // A centred image of the given size with a button that logs its name.
  Button* MakeButton(const std::string& name, Vec2 size, Canvas* on = nullptr, GameObject* parent = nullptr) {
    // An explicit parent wins over an explicit canvas, and the fixture's canvas is used when
    // neither is given.
    GameObject* owner = parent ? parent : &(on ? on : canvas)->gameObject();
    auto* object = engine.CreateObject(name, &owner->transform());
    object->AddComponent<RectTransform>()->setSizeDelta(size);
    object->AddComponent<Image>();
    auto* button = object->AddComponent<Button>();
    // The name is captured by value because the listener outlives this call.
    button->AddListener([this, name] { clicks.push_back(name); });
    return button;
  }

  void Tap(Vec2 at) {
    auto& events = UiEventSystem::Of(engine);
    events.Feed({PointerPhase::Down, at});
    events.Feed({PointerPhase::Up, at});
  }
};

constexpr Vec2 kCentre{270, 480};

}  // namespace

using UiInput = UiInputFixture;

TEST_F(UiInput, TapReachesTheTopmostControlAndFallsThroughDisabledOrInactiveOnes) {
  // 600 units are 300 pixels, so this button reaches 150 pixels from the centre and the tap at 120
  // lands on it.
  MakeButton("back", {600, 600});
  Button* front = MakeButton("front", {200, 200});
  Tap(kCentre);
  Tap({270 + 120, 480});  // outside front (100 px wide on screen), inside back
  Tap({10, 10});
  EXPECT_EQ(clicks, (std::vector<std::string>{"front", "back"}));

  clicks.clear();
  front->gameObject().SetActive(false);
  Tap(kCentre);
  front->gameObject().SetActive(true);
  front->setInteractable(false);
  Tap(kCentre);
  front->setInteractable(true);
  // Disabling the Button leaves its Image in place to take the hit. The tap then goes up to the
  // canvas, and back, being a sibling and not a parent, gets nothing.
  front->setEnabled(false);
  Tap(kCentre);
  EXPECT_EQ(clicks, (std::vector<std::string>{"back"}))
      << "an inactive control is not hit; a non-interactable one swallows the tap; a disabled one passes it up";
}

TEST_F(UiInput, HigherCanvasTakesTheTapAndNonTargetGraphicsLetItThrough) {
  auto* popupCanvas = engine.CreateObject("popup")->AddComponent<Canvas>();
  popupCanvas->setSortingOrder(5);
  MakeButton("popup", {200, 200}, popupCanvas);
  MakeButton("hud", {200, 200});
  Tap(kCentre);
  // With its image no longer a target, the popup lets the tap through although its canvas still
  // sorts higher.
  popupCanvas->gameObject().GetComponentInChildren<Image>()->setRaycastTarget(false);
  Tap(kCentre);
  EXPECT_EQ(clicks, (std::vector<std::string>{"popup", "hud"}));
  EXPECT_EQ(UiEventSystem::Of(engine).Raycast(kCentre)->name(), "hud");
}

TEST_F(UiInput, ListenersAddAndRemoveEvenDuringAClick) {
  Button* button = MakeButton("b", {200, 200});
  ListenerId second = 0;
  // The id is known only once AddListener has returned, so the lambda captures the variable by
  // reference and reads it at click time.
  second = button->AddListener([&] {
    clicks.push_back("second");
    button->RemoveListener(second);
  });
  Tap(kCentre);
  Tap(kCentre);
  // The first tap runs both listeners and the second only the original one; removal during the
  // click does not disturb the click in progress.
  EXPECT_EQ(clicks, (std::vector<std::string>{"b", "second", "b"}));
  // Removing an id that is already gone reports false.
  EXPECT_FALSE(button->RemoveListener(second));
  button->RemoveAllListeners();
  Tap(kCentre);
  EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(UiInput, PressShrinksTheButtonAndAReleaseElsewhereDoesNotClick) {
  Button* button = MakeButton("b", {200, 200});
  auto& events = UiEventSystem::Of(engine);
  events.Feed({PointerPhase::Down, kCentre});
  EXPECT_TRUE(button->pressed());
  EXPECT_TRUE(events.pressIsOverUi());
  EXPECT_FLOAT_EQ(button->transform().localScale().x, 0.92f);
  // The release is far outside the button: it ends the press and restores the scale, but no
  // listener runs.
  events.Feed({PointerPhase::Up, {10, 10}});
  EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f);
  EXPECT_TRUE(clicks.empty());

  events.Feed({PointerPhase::Down, kCentre});
  // No Up event follows here, so deactivation itself has to restore the scale.
  button->gameObject().SetActive(false);
  EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f) << "deactivation releases the press";
}
