#pragma once
// One line of TrueType text in a UI rectangle, aligned within it, in the body or the display face. The glyphs are rendered at the
// size they take on screen, so text stays sharp at every canvas scale.
#include "platform/ui/font_library.h"
#include "platform/ui/graphic.h"

#include <string>

namespace engine::ui {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

class Text : public Graphic {
 public:
  Text() { setRaycastTarget(false); }

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  // Line height in canvas units.
  float fontSize() const { return fontSize_; }
  void setFontSize(float size) { fontSize_ = size; }
  TextAlign align() const { return align_; }
  void setAlign(TextAlign align) { align_ = align; }
  // Body for sentences, display for titles and numbers.
  FontFace face() const { return face_; }
  void setFace(FontFace face) { face_ = face; }
  TextVerticalAlign verticalAlign() const { return verticalAlign_; }
  void setVerticalAlign(TextVerticalAlign align) { verticalAlign_ = align; }
  // A rim of `width` canvas units in `color` around every glyph (none at width 0): light letters
  // keep their contrast on a bright face.
  Color outlineColor() const { return outlineColor_; }
  float outlineWidth() const { return outlineWidth_; }
  void setOutline(Color color, float width) {
    outlineColor_ = color;
    outlineWidth_ = width;
  }

  // Width and height of the text in canvas units at the given screen pixels per unit.
  Vec2 PreferredSize(float pixelsPerUnit = 1);

  void DrawUi(Painter& painter, const UiNode& node) override;

 private:
  std::string text_;
  float fontSize_ = 40;
  FontFace face_ = FontFace::Body;
  TextAlign align_ = TextAlign::Center;
  TextVerticalAlign verticalAlign_ = TextVerticalAlign::Middle;
  Color outlineColor_{};
  float outlineWidth_ = 0;
};

}  // namespace engine::ui
