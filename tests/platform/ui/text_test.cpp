/*
 * Checks text from font lookup to pixels: string widths and heights, glyph layout, the quads a
 * label draws, and outlines painted into a real image. Most tests build a canvas and label in a
 * fresh engine, then compare what the font library measures with what the label reports or draws.
 * Drawing is seen in two ways: a recording backend lists draw calls and their bounds, and an
 * offscreen backend gives pixels to count. Scene and backend must be in place before the engine
 * steps, since that step fills the recording or the capture. Tests skip where the font they need
 * is absent, so a pass on such a machine says nothing about text.
 */
#include "platform/engine/engine.h"
#include "platform/render/recording_render_backend.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/font_library.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_rims.h"
#include "platform/render/rgba_image.h"
#include "platform/render/sdl_render_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace engine;
using namespace engine::ui;

namespace {

// The render system owns the recording; `backend` only observes it. It stays null until
// RecordedLabel runs, and it must not be used once another backend is set.
struct TextFixture : ::testing::Test {
  Engine engine;
  RecordingRenderBackend* backend = nullptr;
  void SetUp() override {
    if (!FontLibrary::Locate()) GTEST_SKIP() << "no font on this machine (fonts-dejavu-core, or BOLTBOX_FONT)";
  }
  // An 800 × 200 label on a canvas drawn into a recording of a 540 × 960 screen.
  Text* RecordedLabel(const std::string& words, float degrees = 0) {
    // The raw pointer has to be taken before the move, which leaves `recording` null.
    auto recording = std::make_unique<RecordingRenderBackend>(PixelSize{540, 960});
    backend = recording.get();
    RenderSystem::Of(engine).setBackend(std::move(recording));
    auto* canvas = engine.CreateObject("canvas")->AddComponent<Canvas>();
    auto* label = engine.CreateObject("label", &canvas->gameObject().transform());
    label->AddComponent<RectTransform>()->setSizeDelta({800, 200});
    label->transform().setLocalRotationZ(degrees);
    auto* text = label->AddComponent<Text>();
    text->setText(words);
    text->setFontSize(80);
    // One frame is enough to put the label's draws into the recording; without it the list would
    // still be empty.
    engine.Step(1.0 / 60);
    return text;
  }
};

}  // namespace

using TextWithRealFont = TextFixture;

TEST_F(TextWithRealFont, MeasuresGrowWithTextAndSize) {
  auto& fonts = FontLibrary::Of(engine);
  const Vec2 wide = fonts.Measure("WWW", 40), narrow = fonts.Measure("iii", 40);
  EXPECT_GT(wide.x, 2 * narrow.x);
  EXPECT_GT(narrow.x, 0);
  // Twice the size gives twice the width only to within 4 pixels, so the check leaves room for
  // rounding at each size.
  EXPECT_NEAR(fonts.Measure("Level 12", 80).x, 2 * fonts.Measure("Level 12", 40).x, 4);
  EXPECT_GE(wide.y, 40 * 1.0f);
  EXPECT_LT(wide.y, 40 * 1.5f);
  EXPECT_EQ(fonts.Measure("", 40).x, 0);
  // The count is taken after "WWW" and "iii" were measured at size 40, so "iWzWi" at that same
  // size can add just one glyph. Another size here would break the + 1.
  const std::size_t cached = fonts.cachedGlyphCount();
  fonts.Measure("iWzWi", 40);
  EXPECT_EQ(fonts.cachedGlyphCount(), cached + 1) << "only the z is new";
  // One open font serves every size: going back to a size measures what it did the first time.
  const Vec2 first = fonts.Measure("Level 12", 30);
  fonts.Measure("Level 12", 90);
  EXPECT_EQ(fonts.Measure("Level 12", 30).x, first.x);
  EXPECT_EQ(fonts.Measure("Level 12", 30).y, first.y);
  EXPECT_NE(fonts.Measure("Level 12", 90).x, first.x);
}

TEST_F(TextWithRealFont, MeasuringMakesNoGlyphPicturesAndAgreesWithTheLayout) {
  auto& fonts = FontLibrary::Of(engine);
  for (const int size : {23, 40, 97}) {
    const std::size_t before = fonts.renderedGlyphCount();
    const Vec2 measured = fonts.Measure("Kerning: AVAT 1/2", size, FontFace::Display);
    EXPECT_EQ(fonts.renderedGlyphCount(), before) << size;
    const GlyphRun run = fonts.Layout("Kerning: AVAT 1/2", size, FontFace::Display);
    EXPECT_EQ(run.width, measured.x) << size;
    EXPECT_EQ(run.lineHeight, measured.y) << size;
    // The string has 17 characters, two of them spaces: 8 in "Kerning:", 4 in "AVAT" and 3 in
    // "1/2" make 15.
    EXPECT_EQ(run.glyphs.size(), 15u) << "every glyph but the spaces has its picture, size " << size;
    // The count must rise at every size in the loop, so pictures made for 23 do not serve 40 or
    // 97.
    EXPECT_GT(fonts.renderedGlyphCount(), before) << size;
  }
}

TEST_F(TextWithRealFont, DrawsOneQuadPerVisibleGlyphInsideItsRectangle) {
  Text* text = RecordedLabel("Tap 1 x");
  ASSERT_EQ(backend->draws().size(), 5u) << "spaces draw nothing";
  float left = 1e9f, right = -1e9f;
  for (const RecordedDraw& d : backend->draws()) {
    EXPECT_NE(d.textureId, 0u);
    left = std::min(left, d.boundsMin.x);
    right = std::max(right, d.boundsMax.x);
    // The canvas draws at half scale here: 200 units of label height become 100 pixels, 50 on
    // either side of the screen's middle row, 480.
    EXPECT_GE(d.boundsMin.y, 480 - 50);
    EXPECT_LE(d.boundsMax.y, 480 + 50);
  }
  EXPECT_NEAR((left + right) / 2, 270, 6) << "centred";
  // The drawn width is divided by the 0.5 scale to return to canvas units. The quads' outer edges
  // need not match the measured advances, hence the 30 units (15 pixels) of slack.
  EXPECT_NEAR(text->PreferredSize(0.5f).x, (right - left) / 0.5f, 30);
}

TEST_F(TextWithRealFont, ATurnedTextLaysItsGlyphsAlongItsOwnLine) {
  RecordedLabel("WWWWWW", 90);
  ASSERT_EQ(backend->draws().size(), 6u);
  float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
  for (const RecordedDraw& d : backend->draws()) {
    left = std::min(left, d.boundsMin.x);
    right = std::max(right, d.boundsMax.x);
    top = std::min(top, d.boundsMin.y);
    bottom = std::max(bottom, d.boundsMax.y);
  }
  // A quarter turn stands the line up: tall and narrow, still about the label's centre.
  EXPECT_GT(bottom - top, 3 * (right - left));
  EXPECT_NEAR((left + right) / 2, 270, 8);
  EXPECT_NEAR((top + bottom) / 2, 480, 8);
}

TEST_F(TextWithRealFont, AnOutlinedTextIsOnePictureOfLettersOverRimPaintedOnceForEveryTextLikeIt) {
  auto offscreen = SdlRenderBackend::Offscreen({540, 960});
  ASSERT_NE(offscreen, nullptr);
  RenderSystem& render = RenderSystem::Of(engine);
  render.setBackend(std::move(offscreen));
  // Black ground passes neither the white nor the red test below, so only text is counted.
  render.setClearColor({0, 0, 0, 1});
  auto* canvas = engine.CreateObject("canvas")->AddComponent<Canvas>();
  const auto outlined = [&](Vec2 at) {
    auto* label = engine.CreateObject("label", &canvas->gameObject().transform());
    auto* rect = label->AddComponent<RectTransform>();
    rect->setSizeDelta({800, 200});
    rect->setAnchoredPosition(at);
    auto* text = label->AddComponent<Text>();
    text->setText("Play");
    text->setFontSize(120);
    text->setColor({1, 1, 1, 1});
    text->setOutline({1, 0, 0, 1}, 10);
    return text;
  };
  // At half scale the offsets of 300 put the centres 150 pixels above and below the middle, at
  // rows 330 and 630. The 100-pixel-high labels do not overlap.
  outlined({0, 300});
  outlined({0, -300});
  // The capture is requested before the step that draws it and collected afterwards.
  render.RequestCapture();
  engine.Step(1.0 / 60);
  const auto image = render.TakeCapture();
  ASSERT_TRUE(image);
  const TextRims& rims = TextRims::Of(engine);
  EXPECT_EQ(rims.painted(), 1) << "both labels look alike: one picture";

  // Across the upper label's middle row: white letters, each edged in red.
  int white = 0, red = 0;
  for (int x = 0; x < 540; ++x) {
    const Rgba8 p = image->At(x, 480 - 150);
    // Blended edge pixels, such as half white and half red, fall between the two thresholds and
    // count as neither.
    if (p.r > 220 && p.g > 220) ++white;
    if (p.r > 200 && p.g < 60 && p.b < 60) ++red;
  }
  EXPECT_GT(white, 20);
  EXPECT_GT(red, 8);

  // This second backend records the same scene again. The local `backend` hides the fixture's
  // member, which stays null in this test.
  auto recording = std::make_unique<RecordingRenderBackend>(PixelSize{540, 960});
  RecordingRenderBackend* backend = recording.get();
  render.setBackend(std::move(recording));
  engine.Step(1.0 / 60);
  EXPECT_EQ(backend->draws().size(), 2u) << "one draw a label, not dozens of stamps";
}

TEST_F(TextWithRealFont, DisplayFaceIsItsOwnFileAndBorrowsSignsItLacks) {
  auto& fonts = FontLibrary::Of(engine);
  if (!FontLibrary::Locate(FontFace::Display)) GTEST_SKIP() << "no display font (fonts-comfortaa)";
  ASSERT_TRUE(fonts.fileOf(FontFace::Display));
  EXPECT_NE(*fonts.fileOf(FontFace::Display), *fonts.fileOf(FontFace::Body));
  EXPECT_NE(fonts.Measure("Level 12", 60, FontFace::Display).x, fonts.Measure("Level 12", 60, FontFace::Body).x);
  // A sign missing from the display font comes from the body font, not as a blank box.
  const std::string heart = "\xE2\x99\xA5";
  EXPECT_EQ(fonts.Measure(heart, 60, FontFace::Display).x, fonts.Measure(heart, 60, FontFace::Body).x);
}

TEST_F(TextWithRealFont, ATextDrawsInItsFace) {
  if (!FontLibrary::Locate(FontFace::Display)) GTEST_SKIP() << "no display font (fonts-comfortaa)";
  auto* canvas = engine.CreateObject("canvas")->AddComponent<Canvas>();
  auto* label = engine.CreateObject("label", &canvas->gameObject().transform());
  label->AddComponent<RectTransform>()->setSizeDelta({800, 200});
  auto* text = label->AddComponent<Text>();
  text->setText("Level 12");
  text->setFontSize(80);
  // PreferredSize is read without stepping the engine, before and after the face changes, so the
  // new face must take effect at once. With no scale given, the result matches a plain measurement
  // at size 80.
  const float body = text->PreferredSize().x;
  text->setFace(FontFace::Display);
  EXPECT_NE(text->PreferredSize().x, body);
  EXPECT_EQ(text->PreferredSize().x, FontLibrary::Of(engine).Measure("Level 12", 80, FontFace::Display).x);
}

TEST(FontSearch, DisplayFaceWithoutItsFileIsTheBodyFace) {
  const char* saved = std::getenv("BOLTBOX_DISPLAY_FONT");
  // The value is copied because setenv may invalidate the pointer from getenv. Afterwards `saved`
  // is only tested for null, to tell an unset variable from an empty one.
  const std::string keep = saved ? saved : "";
  const std::optional<std::filesystem::path> body = FontLibrary::Locate(FontFace::Body);
  if (!body) GTEST_SKIP() << "no font on this machine";
  // The variable wins over the packaged file; naming no file falls through to the packaged one.
  setenv("BOLTBOX_DISPLAY_FONT", body->c_str(), 1);
  EXPECT_EQ(FontLibrary::Locate(FontFace::Display), body);
  {
    // The engine is created after the variable is set, so its font library looks up files under
    // the changed environment.
    Engine engine;
    auto& fonts = FontLibrary::Of(engine);
    EXPECT_EQ(fonts.fileOf(FontFace::Display), body);
    EXPECT_EQ(fonts.Measure("Level 12", 40, FontFace::Display).x, fonts.Measure("Level 12", 40, FontFace::Body).x);
  }
  const std::filesystem::path packaged = SearchFor(FontFace::Display).packaged.front();
  setenv("BOLTBOX_DISPLAY_FONT", "/nonexistent/font.ttf", 1);
  // The fallback can be checked only where the first packaged candidate is installed.
  if (std::filesystem::exists(packaged)) {
    EXPECT_EQ(FontLibrary::Locate(FontFace::Display), packaged);
  }
  // The environment belongs to the whole process, so it is put back for later tests. The checks
  // after setenv are EXPECTs, which do not return early and skip this step.
  if (saved) {
    setenv("BOLTBOX_DISPLAY_FONT", keep.c_str(), 1);
  } else {
    unsetenv("BOLTBOX_DISPLAY_FONT");
  }
}
