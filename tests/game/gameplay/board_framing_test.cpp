// The gameplay camera keeps the board between the top bar and the power-up bar on any screen.
#include <gtest/gtest.h>

#include "game/gameplay/board_framing.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace boltboxtest {
namespace {

using boltbox::BoardFraming;

// Each case works back from the returned frame to where the two bars' inner edges fall in world
// units, so the checks hold however Fit reaches its answer. The least size is a floor, not a
// target: Fit may return more.
TEST(BoardFraming, TheBoxTopsAndTheLowestPlatesStayBetweenTheBarsWithTheRoomCentredOnTheBoard) {
  struct Case {
    const char* name;
    engine::PixelSize screen;
    engine::ScreenRect safeArea;
    float leastSize;
  };
  const Case cases[] = {
      {"9:16", {1080, 1920}, {0, 0, 1080, 1920}, 9.6f},
      {"9:16 at half size", {540, 960}, {0, 0, 540, 960}, 9.6f},
      {"notched 9:19.5", {1080, 2340}, {0, 60, 1080, 2180}, 9.6f},
      {"narrow, fitted wider", {900, 2000}, {0, 0, 900, 2000}, 14.4f},
  };
  engine::Engine engine;
  auto* framing = engine.CreateObject("Camera")->AddComponent<BoardFraming>();
  framing->topBarHeight = 200;
  framing->bottomBarHeight = 380;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Bar heights are in canvas units, 1080 across the screen. At 540 pixels wide the scale is
    // 0.5, so the 200-unit top bar covers 100 pixels.
    const float scale = float(c.screen.width) / 1080;  // the canvas follows the screen's width
    const BoardFraming::Frame frame = framing->Fit(c.leastSize, c.screen, c.safeArea, scale);
    EXPECT_GE(frame.orthographicSize, c.leastSize);
    // The orthographic size is half the view's height, hence the 2.
    const float worldPerPixel = 2 * frame.orthographicSize / float(c.screen.height);
    // The safe area's y counts up from the screen's bottom, so the top inset is what remains above
    // it: 2340 - 60 - 2180 = 100 pixels on the notched screen.
    const float topBarBottom = frame.cameraY + frame.orthographicSize -
                               (float(c.screen.height - c.safeArea.y - c.safeArea.height) + 200 * scale) * worldPerPixel;
    const float powerUpBarTop = frame.cameraY - frame.orthographicSize + (float(c.safeArea.y) + 380 * scale) * worldPerPixel;
    EXPECT_GE(topBarBottom, BoardFraming::kContentTop - 1e-3f);
    EXPECT_LE(powerUpBarTop, BoardFraming::kContentBottom + 1e-3f);
    // The slack must be equal at both ends. The bars differ in height, so a camera placed at the
    // content's own middle would fail here.
    EXPECT_NEAR(topBarBottom - BoardFraming::kContentTop, BoardFraming::kContentBottom - powerUpBarTop, 1e-3f);
  }
}

TEST(BoardFraming, OnAScreenTheBarsLeaveRoomEnoughTheSizeIsNoLargerThanItMustBe) {
  engine::Engine engine;
  auto* framing = engine.CreateObject("Camera")->AddComponent<BoardFraming>();
  framing->topBarHeight = 200;
  framing->bottomBarHeight = 380;
  const auto frame = framing->Fit(9.6f, {1080, 1920}, {0, 0, 1080, 1920}, 1);
  // At scale 1 the bars take 200 + 380 = 580 of the 1920 pixels. A larger size would leave slack
  // in the rest, a smaller one would push content under a bar.
  const float room = 2 * frame.orthographicSize * (1 - 580.0f / 1920);
  EXPECT_NEAR(room, BoardFraming::kContentTop - BoardFraming::kContentBottom, 1e-3f);
  const auto roomy = framing->Fit(20, {1080, 1920}, {0, 0, 1080, 1920}, 1);
  EXPECT_FLOAT_EQ(roomy.orthographicSize, 20) << "a size already large enough is kept";
}

}  // namespace
}  // namespace boltboxtest
