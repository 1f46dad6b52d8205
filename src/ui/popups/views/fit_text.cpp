#include "ui/popups/views/fit_text.h"

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace boltbox {

void FitText::OnEnable() { Fit(); }

void FitText::LateUpdate() {
  const auto* text = gameObject().GetComponent<engine::ui::Text>();
  if (text && text->text() != fitted_) Fit();
}

void FitText::Fit() {
  auto* text = gameObject().GetComponent<engine::ui::Text>();
  if (!text) return;
  fitted_ = text->text();
  const auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
  const float width = rect ? rect->sizeDelta().x : 0;
  text->setFontSize(fullFontSize);
  if (width <= 0) return;
  // Glyph widths do not scale exactly with the size (whole pixels, hinting), so shrink until the
  // text measured at one pixel per unit fits, with a little room for other screen scales.
  constexpr float kRoom = 0.97f;
  constexpr int kTries = 4;
  for (int i = 0; i < kTries; ++i) {
    const float needed = text->PreferredSize(1).x;
    if (needed <= width * kRoom || needed <= 0) return;
    text->setFontSize(text->fontSize() * width * kRoom / needed);
  }
}

}  // namespace boltbox
