// Every screen and popup of the catalogue, brought up at the sizes the game must serve (3:4 tablets
// to 9:21 phones with a notch): each popup inside the room the screen leaves it, every button
// big enough to hit, every text readable.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/screens/screen_catalogue.h"
#include "app/screens/screen_stage.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/services/ad_banner_strip.h"
#include "platform/ui/canvas.h"
#include "platform/ui/button.h"
#include "platform/ui/font_library.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/ui_audit.h"

namespace {

using boltbox::ScreenEntry;
using boltbox::ScreenStage;
using testsupport::Rect;

// The size becomes the suffix of the test's name, as in 540x960. It joins the numbers with a
// letter because gtest accepts only letters, digits and underscores there.
std::string SizeName(const testing::TestParamInfo<engine::PixelSize>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// Brings up every entry in turn and hands it over once it has settled.
void ForEachScreen(ScreenStage& stage, const std::function<void(const ScreenEntry&, engine::GameObject&)>& check) {
  for (const ScreenEntry& entry : boltbox::ScreenCatalogue()) {
    SCOPED_TRACE(entry.name);
    // An ASSERT here returns from this helper alone: the remaining entries are not visited, yet
    // the calling test carries on. An ASSERT inside check ends only that one call, so the walk
    // goes on to the next entry.
    ASSERT_TRUE(stage.Enter(entry.scene));
    engine::GameObject* shown = entry.open(stage);
    ASSERT_NE(shown, nullptr) << "could not be brought up";
    // Each entry names its own settling time, and check must come after it, or the screen would be
    // measured before that time has passed.
    stage.Run(entry.settleSeconds);
    check(entry, *shown);
  }
}

// The room a popup may use: the phone's safe area, less the banner while it shows.
Rect PopupRoom(ScreenStage& stage) {
  Rect room = testsupport::RectOf(boltbox::PhoneSafeArea(stage.size()));
  engine::AdBannerStrip& strip = engine::AdBannerStrip::Attach(stage.engine());
  if (strip.visible()) {
    strip.canvas().Layout();
    // y grows downwards, so the banner's top edge (y0) becomes the room's bottom (y1). The min
    // keeps the safe area's own bottom when that lies higher, and a bar without a node leaves the
    // room as it was.
    if (const engine::ui::UiNode* bar = strip.canvas().FindNode(strip.bar())) room.y1 = std::min(room.y1, testsupport::DrawnRect(*bar).y0);
  }
  return room;
}

// What the popup draws, its backdrop (anything as big as the screen) aside.
Rect PopupRect(engine::GameObject& root, engine::PixelSize size) {
  // Stays empty when no node passes the filters below, which the caller treats as a failure.
  Rect drawn;
  for (engine::ui::Canvas* canvas : testsupport::LaidOutCanvases(root.engine())) {
    for (const engine::ui::UiNode& node : canvas->nodes()) {
      // A node without an enabled Graphic is left out, since a bare container's rectangle would
      // widen the result beyond what is drawn.
      if (!testsupport::IsWithin(*node.object, root) || !testsupport::Enabled<engine::ui::Graphic>(*node.object)) continue;
      const Rect r = testsupport::DrawnRect(node);
      // Both sides must reach the screen's, less one pixel of slack. At 540x960 a 539x959 graphic
      // is taken as the backdrop, while a 540x200 strip still counts as part of the popup.
      if (r.empty() || (r.width() >= size.width - 1 && r.height() >= size.height - 1)) continue;
      drawn = drawn.Union(r);
    }
  }
  return drawn;
}

// The parameter is the screen's size in pixels, and every TEST_P below runs once for each size
// listed at the instantiation.
class ScreenChecks : public testing::TestWithParam<engine::PixelSize> {};

TEST_P(ScreenChecks, EveryPopupLiesInsideTheSafeAreaAboveTheBanner) {
  ScreenStage stage(GetParam());
  int popups = 0;
  ForEachScreen(stage, [&](const ScreenEntry& entry, engine::GameObject& shown) {
    if (!entry.popup) return;
    ++popups;
    const Rect room = PopupRoom(stage);
    const Rect popup = PopupRect(shown, stage.size());
    ASSERT_FALSE(popup.empty());
    EXPECT_GE(popup.x0, room.x0);
    EXPECT_GE(popup.y0, room.y0) << "cut at the top";
    EXPECT_LE(popup.x1, room.x1);
    EXPECT_LE(popup.y1, room.y1) << "behind the banner or past the bottom";
    // Guards against a popup that fits only because it was scaled far down: in a room 540 wide it
    // must span at least 270.
    EXPECT_GE(popup.width(), 0.5f * room.width()) << "shrunk more than it needs";
  });
  // Without this floor the test would pass with nothing measured if the catalogue stopped marking
  // its entries as popups.
  EXPECT_GE(popups, 10);
}

TEST_P(ScreenChecks, EveryButtonTakesTapsOn48DpAndNoTwoOverlap) {
  ScreenStage stage(GetParam());
  ForEachScreen(stage, [&](const ScreenEntry&, engine::GameObject&) {
    // ADD_FAILURE does not return, so one run reports all the problems of a screen and then goes
    // on to the next.
    for (const std::string& problem : testsupport::TouchTargetProblems(stage.engine())) ADD_FAILURE() << problem;
  });
}

TEST_P(ScreenChecks, EveryTextStandsOutFromItsGround) {
  ScreenStage stage(GetParam());
  ForEachScreen(stage, [&](const ScreenEntry&, engine::GameObject&) {
    // The picture is handed over as a function rather than an image, so the same check serves the
    // stage here and the hand-made scene in the last test.
    for (const std::string& problem :
         testsupport::ContrastProblems(stage.engine(), stage.size(), [&stage] { return stage.Capture(); }))
      ADD_FAILURE() << problem;
  });
}

// In order the shapes are 3:4, 9:16, 9:19.5 and 9:21.
INSTANTIATE_TEST_SUITE_P(Sizes, ScreenChecks,
                         testing::Values(engine::PixelSize{720, 960}, engine::PixelSize{540, 960},
                                         engine::PixelSize{1080, 2340}, engine::PixelSize{1080, 2520}),
                         SizeName);

}  // namespace

namespace {

// The checks themselves find what they look for: a small button, two overlapping ones, grey text
// on grey, and they pass what is right.
TEST(ScreenChecksSee, SmallOrOverlappingButtonsAndFaintText) {
  engine::Engine engine;
  engine::Screen::Of(engine).setSize({540, 960});
  auto* canvas = engine.CreateObject("Canvas")->AddComponent<engine::ui::Canvas>();
  const auto add = [&](const char* name, engine::Vec2 at, engine::Vec2 size, engine::Color color) {
    engine::GameObject* object = engine.CreateObject(name, &canvas->transform());
    auto* rect = object->AddComponent<engine::ui::RectTransform>();
    rect->setAnchoredPosition(at);
    rect->setSizeDelta(size);
    object->AddComponent<engine::ui::Image>()->setColor(color);
    return object;
  };
  add("Big", {0, 500}, {400, 200}, {0.1f, 0.1f, 0.1f, 1})->AddComponent<engine::ui::Button>();
  add("Small", {0, 0}, {100, 100}, {0.1f, 0.1f, 0.1f, 1})->AddComponent<engine::ui::Button>();
  // Left and Right sit 150 apart and are each 200 wide, so they share a strip 50 wide at the same
  // height.
  add("Left", {-300, -500}, {200, 200}, {0.1f, 0.1f, 0.1f, 1})->AddComponent<engine::ui::Button>();
  add("Right", {-150, -500}, {200, 200}, {0.1f, 0.1f, 0.1f, 1})->AddComponent<engine::ui::Button>();
  // The ground for both labels. Faint differs from its grey by only 0.1 a channel, Clear by 0.5.
  engine::GameObject* panel = add("Panel", {0, -200}, {900, 200}, {0.55f, 0.55f, 0.55f, 1});
  for (auto [name, colour] : {std::pair{"Faint", engine::Color{0.65f, 0.65f, 0.65f, 1}},
                              std::pair{"Clear", engine::Color{0.05f, 0.05f, 0.05f, 1}}}) {
    engine::GameObject* label = engine.CreateObject(name, &panel->transform());
    label->AddComponent<engine::ui::RectTransform>()->setSizeDelta({400, 100});
    // The name's first letter picks the side. The labels' positions are 440 apart and each is 400
    // wide, which leaves a gap of 40, so neither text lies on the other's ground.
    label->GetComponent<engine::ui::RectTransform>()->setAnchoredPosition({name[0] == 'F' ? -220.0f : 220.0f, 0});
    auto* text = label->AddComponent<engine::ui::Text>();
    text->setText("Readable?");
    text->setFontSize(44);
    text->setColor(colour);
  }
  engine.RunFrames(1);

  std::string touch;
  for (const std::string& problem : testsupport::TouchTargetProblems(engine)) touch += problem + "\n";
  EXPECT_NE(touch.find("Small: takes taps"), std::string::npos) << touch;
  // The match depends on the order in which the pair is named, Left before Right.
  EXPECT_NE(touch.find("Left and Canvas/Right"), std::string::npos) << touch;
  EXPECT_EQ(touch.find("Big"), std::string::npos) << touch;

  // The order matters: the backend is set before anything is drawn, and the capture is requested
  // before the Render that is to fill it.
  const auto capture = [&engine]() -> std::optional<engine::RgbaImage> {
    engine::RenderSystem& render = engine::RenderSystem::Of(engine);
    render.setBackend(engine::SdlRenderBackend::Offscreen({540, 960}));
    render.RequestCapture();
    render.Render();
    return render.TakeCapture();
  };
  std::string reading;
  for (const std::string& problem : testsupport::ContrastProblems(engine, {540, 960}, capture)) reading += problem + "\n";
  // Without a font no text is drawn, so contrast cannot be judged. The skip stands after the touch
  // checks so that those still count.
  if (!engine::ui::FontLibrary::Of(engine).available()) GTEST_SKIP() << "no font to draw text with";
  EXPECT_NE(reading.find("Faint"), std::string::npos) << reading;
  EXPECT_EQ(reading.find("Clear"), std::string::npos) << reading;
}

}  // namespace
