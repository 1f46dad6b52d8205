#pragma once
// The screw and box colours, pinned by the art direction as 8-bit sRGB. Every pair is at least
// 20 apart in CIEDE2000, and the pairs that red-green colour-blind players see as close carry
// different letters when the colour-blind aid is on; tests/game/board/screw_palette_test.cpp holds
// the palette to both. The screenshot tests expect these numbers, written out, so a colour drawn
// from the wrong entry shows there too.
#include <array>
#include <cstdint>

namespace boltbox {

struct PaletteColor {
  std::uint8_t r, g, b;
};

// Indexed by ColorScrew (`none` has no colour of its own).
inline constexpr std::array<PaletteColor, 9> kScrewPalette = {{
    {56, 117, 242},   // blue    #3875F2
    {51, 209, 224},   // cyan    #33D1E0
    {148, 153, 161},  // gray    #9499A1
    {77, 199, 92},    // green   #4DC75C
    {255, 148, 41},   // orange  #FF9429
    {255, 128, 194},  // pink    #FF80C2
    {230, 56, 51},    // red     #E63833
    {158, 77, 219},   // violet  #9E4DDB
    {255, 217, 51},   // yellow  #FFD933
}};

}  // namespace boltbox
