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
  // Measured at one pixel per unit: the width at the full size, in canvas units.
  const float needed = text->PreferredSize(1).x;
  if (width > 0 && needed > width) text->setFontSize(fullFontSize * width / needed);
}

}  // namespace boltbox
