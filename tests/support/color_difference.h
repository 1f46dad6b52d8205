/*
 * Turns 8-bit sRGB colours into linear RGB, then into Lab, where Ciede2000 gives one distance for
 * a pair. To compare colours as a colour-blind viewer sees them, pass both through Simulate
 * between those two steps, because its matrices work on linear values. All functions are pure and
 * share no state.
 */
#pragma once
// How far apart two colours look: sRGB to CIELAB (D65) and the CIEDE2000 difference (Sharma, Wu
// and Dalal, "The CIEDE2000 color-difference formula: implementation notes", 2005), and how they
// look to protanopes and deuteranopes (Machado, Oliveira and Fernandes, "A physiologically-based
// model for simulation of color vision deficiency", 2009, severity 1.0, applied to linear RGB).
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace testsupport {

using LinearRgb = std::array<double, 3>;
using Matrix3 = std::array<std::array<double, 3>, 3>;

struct Lab {
  double L = 0, a = 0, b = 0;
};

inline double SrgbToLinear(double encoded) {
  return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

inline LinearRgb LinearFromSrgb8(int r, int g, int b) {
  return {SrgbToLinear(r / 255.0), SrgbToLinear(g / 255.0), SrgbToLinear(b / 255.0)};
}

inline Lab LabFromLinear(const LinearRgb& rgb) {
  // sRGB primaries to XYZ, then relative to the D65 white.
  const double x = (0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2]) / 0.95047;
  // The three weights add up to 1, so white already gives y = 1 and needs no division.
  const double y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
  const double z = (0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2]) / 1.08883;
  // The cube root gets infinitely steep at zero, so small values use a straight line instead. For
  // black f(0) = 4/29, which makes L = 116 * 4/29 - 16 = 0.
  const auto f = [](double t) {
    constexpr double d = 6.0 / 29;
    return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29;
  };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

inline double Ciede2000(const Lab& one, const Lab& two) {
  constexpr double kPi = std::numbers::pi;
  const auto radians = [](double degrees) { return degrees * kPi / 180; };
  const auto pow7 = [](double v) { return v * v * v * v * v * v * v; };
  // Hue in degrees from 0 up to 360: atan2 gives -90 for b = -1, a = 0, which becomes 270. A grey
  // has no hue and gets 0.
  const auto hue = [&](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    const double h = std::atan2(b, a) * 180 / kPi;
    return h < 0 ? h + 360 : h;
  };

  const double meanChroma = (std::hypot(one.a, one.b) + std::hypot(two.a, two.b)) / 2;
  // Stretches the a axis for dull colours: g is 0.5 at zero chroma, about 0.15 at 25, and fades to
  // 0 for vivid ones.
  const double g = 0.5 * (1 - std::sqrt(pow7(meanChroma) / (pow7(meanChroma) + pow7(25))));
  const double a1 = (1 + g) * one.a, a2 = (1 + g) * two.a;
  const double c1 = std::hypot(a1, one.b), c2 = std::hypot(a2, two.b);
  const double h1 = hue(one.b, a1), h2 = hue(two.b, a2);

  const double dL = two.L - one.L;
  const double dC = c2 - c1;
  double dh = 0;
  // With a grey on either side the hue difference means nothing and stays 0. Otherwise take the
  // short way round: from 350 to 10 is -340, corrected to 20.
  if (c1 * c2 != 0) {
    dh = h2 - h1;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dH = 2 * std::sqrt(c1 * c2) * std::sin(radians(dh / 2));

  const double meanL = (one.L + two.L) / 2;
  const double meanC = (c1 + c2) / 2;
  // If one colour is grey its hue is 0, so the plain sum is the other's hue. Otherwise the mean
  // must lie on the shorter arc: 350 and 10 give (360 - 360) / 2 = 0, not 180.
  double meanH = h1 + h2;
  if (c1 * c2 != 0) {
    if (std::abs(h1 - h2) <= 180)
      meanH = (h1 + h2) / 2;
    else
      meanH = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
  }
  const double t = 1 - 0.17 * std::cos(radians(meanH - 30)) + 0.24 * std::cos(radians(2 * meanH)) +
                   0.32 * std::cos(radians(3 * meanH + 6)) - 0.20 * std::cos(radians(4 * meanH - 63));
  // Largest at hue 275, in the blues, and quickly negligible away from it; it drives the term rt
  // that ties chroma and hue differences together.
  const double rotation = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
  const double rc = 2 * std::sqrt(pow7(meanC) / (pow7(meanC) + pow7(25)));
  const double sl = 1 + 0.015 * (meanL - 50) * (meanL - 50) / std::sqrt(20 + (meanL - 50) * (meanL - 50));
  const double sc = 1 + 0.045 * meanC;
  const double sh = 1 + 0.015 * meanC * t;
  const double rt = -std::sin(radians(2 * rotation)) * rc;
  return std::sqrt((dL / sl) * (dL / sl) + (dC / sc) * (dC / sc) + (dH / sh) * (dH / sh) + rt * (dC / sc) * (dH / sh));
}

// Each row adds up to 1 within rounding, so greys come out unchanged.
inline constexpr Matrix3 kProtanopia = {{{0.152286, 1.052583, -0.204868},
                                         {0.114503, 0.786281, 0.099216},
                                         {-0.003882, -0.048116, 1.051998}}};
inline constexpr Matrix3 kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                                           {0.280085, 0.672501, 0.047413},
                                           {-0.011820, 0.042940, 0.968881}}};

// The colour as the simulated eye sees it, clipped back into the displayable range.
inline LinearRgb Simulate(const Matrix3& deficiency, const LinearRgb& rgb) {
  LinearRgb seen{};
  for (int row = 0; row < 3; ++row) {
    double sum = 0;
    for (int column = 0; column < 3; ++column) sum += deficiency[row][column] * rgb[column];
    // Negative weights and weights above 1 can leave the range: under kProtanopia pure blue gives
    // red -0.205, clipped to 0, and pure green gives 1.053, clipped to 1.
    seen[row] = std::clamp(sum, 0.0, 1.0);
  }
  return seen;
}

}  // namespace testsupport
