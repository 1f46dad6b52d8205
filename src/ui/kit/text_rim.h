#pragma once
// Light letters on a bright face (white on the green of a button, on a coral ribbon) do not stand
// out 4.5:1 by themselves; a rim in the face's own colour, darkened, gives every letter a ground it
// does stand out from, the way game titles are lettered. The contrast is the relative-luminance
// ratio of the platform guides.
#include "platform/engine/math.h"

namespace engine::ui {
class Text;
}

namespace boltbox::ui_kit {

inline constexpr float kReadableContrast = 4.5f;

float RelativeLuminance(engine::Color color);
float ContrastRatio(engine::Color a, engine::Color b);

// Rims light `text` when it stands out less than 4.5:1 from `ground`, the face it sits on: the
// face's colour at 40 %, about a twelfth of the letters' height wide.
void RimIfFaint(engine::ui::Text& text, engine::Color ground);

}  // namespace boltbox::ui_kit
