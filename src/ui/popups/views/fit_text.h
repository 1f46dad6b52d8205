#pragma once
// Keeps a one-line label inside the width its rect transform gives it (point anchors): when it is shown and whenever its text changes (the
// popups set level titles, prices and explanations after the window is built), the font shrinks
// from its full size as far as the text needs to fit the width, and never grows past that size.
// Nothing is measured while the label stays hidden.
#include <string>

#include "platform/engine/component.h"

namespace boltbox {

class FitText : public engine::Component {
 public:
  float fullFontSize = 40;

  // Fits the current text now.
  void Fit();

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  std::string fitted_;  // the text the font was last fitted to
};

}  // namespace boltbox
