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

  // Width and height of the text in canvas units at the given screen pixels per unit.
  Vec2 PreferredSize(float pixelsPerUnit = 1);

  void DrawUi(Painter& painter, const UiNode& node) override;

 private:
  std::string text_;
  float fontSize_ = 40;
  FontFace face_ = FontFace::Body;
  TextAlign align_ = TextAlign::Center;
  TextVerticalAlign verticalAlign_ = TextVerticalAlign::Middle;
};

}  // namespace engine::ui
