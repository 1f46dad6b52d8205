/*
 * Pins the choice of font face for a label, first by asking FaceFor directly and then by reading
 * the face of texts made with the kit's label, title and button builders.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "ui/kit/ui_layout.h"

namespace boltbox::ui_kit {
namespace {

using engine::ui::FontFace;

TEST(LabelFace, TitlesAndNumbersTakeTheDisplayFace) {
  struct Case {
    const char* text;
    float size;
    FontFace face;
  };
  // Size decides for words: "Level 12" is Display at 72 but Body at 40. Numbers with signs such as
  // +, x, / or : take Display even at 32. A lone "x" has no digit and stays Body, as does empty
  // text.
  const Case cases[] = {
      {"Level 12", 72, FontFace::Display}, {"Level 12", 40, FontFace::Body},  {"250", 40, FontFace::Display},
      {"+100", 32, FontFace::Display},     {"x3", 40, FontFace::Display},     {"5/5", 40, FontFace::Display},
      {"04:59", 36, FontFace::Display},    {"1,250", 40, FontFace::Display},  {"Full", 40, FontFace::Body},
      {"Tap to play", 46, FontFace::Body}, {"x", 40, FontFace::Body},         {"", 40, FontFace::Body},
      {"Level 4", 32, FontFace::Body},     {"Claim", 56, FontFace::Display},
  };
  for (const Case& c : cases) EXPECT_EQ(FaceFor(c.text, c.size), c.face) << '"' << c.text << "\" at " << c.size;
}

TEST(LabelFace, KitLabelsAreWrittenInTheirFace) {
  engine::Engine engine;
  auto* canvas = engine.CreateObject("canvas")->AddComponent<engine::ui::Canvas>();
  auto& root = canvas->gameObject().transform();
  EXPECT_EQ(AddLabel(root, "title", {}, "Level 7", 80, {1, 1, 1, 1})->face(), FontFace::Display);
  EXPECT_EQ(AddLabel(root, "coins", {}, "1,250", 40, {1, 1, 1, 1})->face(), FontFace::Display);
  EXPECT_EQ(AddStretchedLabel(root, "hint", "Tap a screw", 40, {1, 1, 1, 1})->face(), FontFace::Body);
  // 44 is below the 46 at which words in the table above still take Body, so a title does not get
  // its face by size alone.
  EXPECT_EQ(AddTitle(root, "bar title", {}, "Level 7", 44, {1, 1, 1, 1})->face(), FontFace::Display);
  engine::ui::Button* button = AddLabelledButton(root, "play", {}, {.face = {1, 0.6f, 0.2f, 1}, .label = "Play", .fontSize = 64});
  EXPECT_EQ(button->gameObject().GetComponentInChildren<engine::ui::Text>()->face(), FontFace::Display);
}

}  // namespace
}  // namespace boltbox::ui_kit
