#include "ui/kit/text_rim.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/text.h"

namespace boltbox::ui_kit {
namespace {

constexpr float kRimShade = 0.4f;
constexpr float kRimPerFontUnit = 0.085f;
constexpr float kThinnestRim = 3.5f;  // canvas units: still a pixel and a half on a 540-wide screen

float Linear(float channel) {
  return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

float RelativeLuminance(engine::Color c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }

float ContrastRatio(engine::Color a, engine::Color b) {
  const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

void RimIfFaint(engine::ui::Text& text, engine::Color ground) {
  // Dark letters would only get a darker rim: those need a lighter face instead.
  if (RelativeLuminance(text.color()) <= RelativeLuminance(ground)) return;
  if (ContrastRatio(text.color(), ground) >= kReadableContrast) return;
  const engine::Color rim{ground.r * kRimShade, ground.g * kRimShade, ground.b * kRimShade, 1};
  text.setOutline(rim, std::max(kThinnestRim, text.fontSize() * kRimPerFontUnit));
}

}  // namespace boltbox::ui_kit
