/*
 * Checks that a press entering through the engine's Input reaches the control that was drawn under
 * it. The fixture draws one button off centre, reads its position back from the recorded draw and
 * counts its clicks. The tests then press at that position, once as a scripted tap and once as SDL
 * mouse events translated from window coordinates. Three coordinate systems meet here: render
 * pixels with y down, screen points with y up, and window coordinates that can be coarser than
 * pixels.
 */
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/input/sdl_pointer_translator.h"
#include "platform/render/recording_render_backend.h"
#include "platform/render/render_system.h"
#include "platform/render/screen_space.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_pointer_bridge.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace {

constexpr Color kButtonColour{0.2f, 0.6f, 0.4f, 1};

// The event is zeroed first, so fields not set here have a defined value.
SDL_Event MouseButton(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// A button drawn in the upper-left part of a 540 x 960 screen, and input reaching it only through
// engine::Input and the bridge.
struct UiPointerBridgeFixture : ::testing::Test {
  int clicks = 0;
  Engine engine;
  RecordingRenderBackend* backend = nullptr;
  Vec2 buttonPixel;  // where the button was drawn, in render pixels

  UiPointerBridgeFixture() {
    auto recording = std::make_unique<RecordingRenderBackend>(PixelSize{540, 960});
    backend = recording.get();
    RenderSystem::Of(engine).setBackend(std::move(recording));
    // Called for its effect on the engine, as the result is not used: the bridge carries presses
    // from Input to the UI.
    UiPointerBridge::Of(engine);
    auto* canvas = engine.CreateObject("canvas")->AddComponent<Canvas>();
    auto* object = engine.CreateObject("button", &canvas->gameObject().transform());
    auto* rect = object->AddComponent<RectTransform>();
    rect->setSizeDelta({160, 160});
    // The button is off centre on both axes, so a flipped or unscaled coordinate misses it. At
    // half scale it is drawn around pixel (120, 180).
    rect->setAnchoredPosition({-300, 600});
    object->AddComponent<Image>()->setColor(kButtonColour);
    object->AddComponent<Button>()->AddListener([this] { ++clicks; });
    // The button must be drawn once before its recorded bounds can be read.
    engine.Step(1.0 / 60);
    // The button is recognised by its colour. The exact float comparison works on the same
    // constant that was given to the image.
    for (const RecordedDraw& d : backend->draws())
      if (d.color.g == kButtonColour.g && d.color.a == 1) buttonPixel = (d.boundsMin + d.boundsMax) * 0.5f;
  }

  void TapAtScreenPoint(Vec2 screen) {
    Input::Of(engine).scripted().Tap(screen, engine.time().unscaledTime);
    // The tap is scheduled from the current time, and the frames that follow let its press and
    // release be handled.
    engine.RunFrames(3, 60);
  }
};

}  // namespace

using UiPointerBridgeTest = UiPointerBridgeFixture;

TEST_F(UiPointerBridgeTest, AnInputPressAtTheDrawnControlClicksItAndTheMirroredPointDoesNot) {
  EXPECT_NEAR(buttonPixel.x, 270 - 150, 0.5);
  EXPECT_NEAR(buttonPixel.y, 480 - 300, 0.5) << "canvas y up is drawn upwards on the screen";
  // Pixel (120, 180) counts y from the top. Read as a screen point, which counts from the bottom,
  // it means row 780 and misses the button; the conversion below gives y = 960 - 180 = 780
  // instead.
  TapAtScreenPoint({buttonPixel.x, buttonPixel.y});
  EXPECT_EQ(clicks, 0) << "a render pixel taken as a screen point lands on the lower half";
  TapAtScreenPoint(RenderPixelToScreenPoint(buttonPixel, {540, 960}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerBridgeTest, AMouseClickInWindowCoordinatesOfAHighDensityWindowClicksTheControl) {
  const PointerViewport viewport{270, 480, 540, 960};  // two drawable pixels per window coordinate
  SdlPointerTranslator translator;
  Input& input = Input::Of(engine);
  // Around (60, 90) in window coordinates. The cast drops less than one window unit, or two
  // pixels, which is little against a button 80 pixels wide.
  const int wx = static_cast<int>(buttonPixel.x / 2), wy = static_cast<int>(buttonPixel.y / 2);
  input.Push(*translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, wx, wy), viewport));
  input.Push(*translator.Translate(MouseButton(SDL_MOUSEBUTTONUP, wx, wy), viewport));
  engine.Step(1.0 / 60);
  EXPECT_EQ(clicks, 1) << "down and up within one frame still click";
  EXPECT_TRUE(UiPointerBridge::Of(engine).pressBeganOverUi()) << "the board must ignore this press";
  EXPECT_TRUE(input.GetMouseButtonDown(0));

  // Window point (200, 400) is pixel (400, 800), far from the button, so the answer about the
  // latest press must change to false.
  input.Push(*translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 200, 400), viewport));
  engine.Step(1.0 / 60);
  EXPECT_FALSE(UiPointerBridge::Of(engine).pressBeganOverUi());
  EXPECT_TRUE(input.GetMouseButtonDown(0));
}
