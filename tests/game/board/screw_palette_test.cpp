// The screw and box colours as players see them: far apart for everyone, each the colour its name
// says, and where red-green colour blindness brings two close, the colour-blind aid's letters tell
// them apart. The colours are read as drawn (DrawColor, in the 8 bits a screen shows).
#include "game/gameplay/board_art.h"
#include "game/gameplay/level_builder.h"
#include "platform/render/rgba_image.h"
#include "support/color_difference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

using boltbox::ColorScrew;
using testsupport::Lab;
using testsupport::LinearRgb;

// The least CIEDE2000 difference two colours may have. It also decides which pairs count as
// confusable below, so raising it both tightens the palette and can add to the pairs whose letters
// must differ.
constexpr double kFarApart = 20;

// Both pair loops run over this list, so a colour left out of it goes untested there; nine colours
// make 36 pairs.
constexpr ColorScrew kBoardColors[] = {ColorScrew::blue,   ColorScrew::cyan,  ColorScrew::gray,
                                       ColorScrew::green,  ColorScrew::orange, ColorScrew::pink,
                                       ColorScrew::red,    ColorScrew::violet, ColorScrew::yellow};

std::string NameOf(ColorScrew color) { return std::string(boltbox::screw_names::NameOf(boltbox::screw_names::kColorScrew, color)); }

// Returns linear light, not the 8-bit values, because both the simulation and the Lab conversion
// take linear channels.
LinearRgb Drawn(ColorScrew color) {
  const engine::Rgba8 c = engine::ToRgba8(boltbox::DrawColor(color));
  return testsupport::LinearFromSrgb8(c.r, c.g, c.b);
}

// Two colours as L, a and b, and the CIEDE2000 difference expected between them.
struct SharmaPair {
  Lab one, two;
  double difference;
};

// The test data of the implementation notes, with the differences they publish (to 4 decimals).
const SharmaPair kSharmaPairs[] = {
    {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
    {{50, 3.1571, -77.2803}, {50, 0, -82.7485}, 2.8615},
    {{50, 2.8361, -74.0200}, {50, 0, -82.7485}, 3.4412},
    {{50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0000},
    {{50, -1.1848, -84.8006}, {50, 0, -82.7485}, 1.0000},
    {{50, -0.9009, -85.5211}, {50, 0, -82.7485}, 1.0000},
    {{50, 0, 0}, {50, -1, 2}, 2.3669},
    {{50, -1, 2}, {50, 0, 0}, 2.3669},
    {{50, 2.4900, -0.0010}, {50, -2.4900, 0.0009}, 7.1792},
    {{50, 2.4900, -0.0010}, {50, -2.4900, 0.0010}, 7.1792},
    {{50, 2.4900, -0.0010}, {50, -2.4900, 0.0011}, 7.2195},
    {{50, 2.4900, -0.0010}, {50, -2.4900, 0.0012}, 7.2195},
    {{50, -0.0010, 2.4900}, {50, 0.0009, -2.4900}, 4.8045},
    {{50, -0.0010, 2.4900}, {50, 0.0010, -2.4900}, 4.8045},
    {{50, -0.0010, 2.4900}, {50, 0.0011, -2.4900}, 4.7461},
    {{50, 2.5, 0}, {50, 0, -2.5}, 4.3065},
    {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
    {{50, 2.5, 0}, {61, -5, 29}, 22.8977},
    {{50, 2.5, 0}, {56, -27, -3}, 31.9030},
    {{50, 2.5, 0}, {58, 24, 15}, 19.4535},
    {{50, 2.5, 0}, {50, 3.1736, 0.5854}, 1.0000},
    {{50, 2.5, 0}, {50, 3.2972, 0}, 1.0000},
    {{50, 2.5, 0}, {50, 1.8634, 0.5757}, 1.0000},
    {{50, 2.5, 0}, {50, 3.2592, 0.3350}, 1.0000},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

TEST(ColorDifference, MatchesThePublishedCiede2000TestPairsBothWays) {
  for (std::size_t i = 0; i < std::size(kSharmaPairs); ++i) {
    SCOPED_TRACE("pair " + std::to_string(i + 1));
    const SharmaPair& p = kSharmaPairs[i];
    EXPECT_NEAR(testsupport::Ciede2000(p.one, p.two), p.difference, 1e-4);
    EXPECT_NEAR(testsupport::Ciede2000(p.two, p.one), p.difference, 1e-4);
  }
}

// A dichromat loses one axis of colour, not lightness: greys look the same to them.
TEST(ColorDifference, RedGreenSimulationsLeaveGreysAlone) {
  for (const auto* deficiency : {&testsupport::kProtanopia, &testsupport::kDeuteranopia})
    for (double level : {0.0, 0.2, 0.5, 1.0}) {
      // Equal channels come back unchanged when each row of the matrix sums to 1, so a mistyped
      // coefficient can show up here; level 0 alone would pass with any matrix.
      const LinearRgb seen = testsupport::Simulate(*deficiency, {level, level, level});
      for (double channel : seen) EXPECT_NEAR(channel, level, 1e-5);
    }
}

TEST(ScrewPalette, EveryPairOfBoardColoursIsFarApart) {
  // Starting j after i meets each pair once, which is enough since the difference is the same both
  // ways.
  for (std::size_t i = 0; i < std::size(kBoardColors); ++i)
    for (std::size_t j = i + 1; j < std::size(kBoardColors); ++j) {
      const double difference = testsupport::Ciede2000(testsupport::LabFromLinear(Drawn(kBoardColors[i])),
                                                       testsupport::LabFromLinear(Drawn(kBoardColors[j])));
      EXPECT_GE(difference, kFarApart) << NameOf(kBoardColors[i]) << " and " << NameOf(kBoardColors[j]);
    }
}

// Hue angles in CIELAB (degrees) each name covers; gray has next to no colour at all.
TEST(ScrewPalette, EachColourIsTheColourItIsNamedFor) {
  struct Case {
    ColorScrew color;
    double fromHue, toHue;
  };
  // Gray is left out because its hue angle means little so close to the neutral axis; its chroma
  // is checked after the loop. No band crosses 0 degrees, so a plain range test works. Blue and
  // violet share the limit of 300, which both accept.
  const Case cases[] = {
      {ColorScrew::red, 20, 45},     {ColorScrew::orange, 50, 75}, {ColorScrew::yellow, 80, 100},
      {ColorScrew::green, 120, 160}, {ColorScrew::cyan, 190, 230}, {ColorScrew::blue, 270, 300},
      {ColorScrew::violet, 300, 330}, {ColorScrew::pink, 330, 360},
  };
  for (const Case& c : cases) {
    const Lab lab = testsupport::LabFromLinear(Drawn(c.color));
    // atan2 gives -180 to 180 degrees; adding 360 and taking the remainder moves that to 0 up to
    // 360. With a = 1 and b = -1, -45 becomes 315, inside the violet band.
    const double hue = std::fmod(std::atan2(lab.b, lab.a) * 180 / 3.14159265358979 + 360, 360);
    EXPECT_TRUE(hue >= c.fromHue && hue <= c.toHue) << NameOf(c.color) << " has hue " << hue;
    // The distance from the neutral axis is the chroma: a named colour needs at least 30, while
    // gray must stay under 10.
    EXPECT_GE(std::hypot(lab.a, lab.b), 30) << NameOf(c.color) << " is too pale to name";
  }
  const Lab gray = testsupport::LabFromLinear(Drawn(ColorScrew::gray));
  EXPECT_LT(std::hypot(gray.a, gray.b), 10);
}

// Each of the nine falls close to another for protanopes or deuteranopes, so the aid letters every
// colour, and every close pair must carry two letters that differ in shape.
TEST(ScrewPalette, ColoursRedGreenBlindPlayersConfuseAreExactlyThoseTheAidLetters) {
  struct Deficiency {
    const char* name;
    const testsupport::Matrix3* matrix;
  };
  // Filled across both deficiencies, so a colour confused under either one counts.
  std::set<std::string> confusable;
  for (const Deficiency& d : {Deficiency{"protanopia", &testsupport::kProtanopia},
                              Deficiency{"deuteranopia", &testsupport::kDeuteranopia}}) {
    SCOPED_TRACE(d.name);
    for (std::size_t i = 0; i < std::size(kBoardColors); ++i)
      for (std::size_t j = i + 1; j < std::size(kBoardColors); ++j) {
        const ColorScrew one = kBoardColors[i], two = kBoardColors[j];
        const double difference =
            testsupport::Ciede2000(testsupport::LabFromLinear(testsupport::Simulate(*d.matrix, Drawn(one))),
                                   testsupport::LabFromLinear(testsupport::Simulate(*d.matrix, Drawn(two))));
        // A difference of exactly 20 counts as far apart, here as in the test for normal sight.
        if (difference >= kFarApart) continue;
        confusable.insert({NameOf(one), NameOf(two)});
        const char a = boltbox::ColorLetter(one), b = boltbox::ColorLetter(two);
        EXPECT_NE(a, b) << NameOf(one) << " and " << NameOf(two) << " are " << difference << " apart";
        // Distinct letters are not enough: two characters drawn with the same strokes would still
        // look alike.
        EXPECT_NE(boltbox::LetterStrokes(a), boltbox::LetterStrokes(b)) << a << " and " << b << " draw alike";
      }
  }
  std::set<std::string> lettered;
  for (ColorScrew color : kBoardColors)
    if (!boltbox::LetterStrokes(boltbox::ColorLetter(color)).empty()) lettered.insert(NameOf(color));
  // Equality works both ways: it fails if a confusable colour has no strokes to draw, and if a
  // letter is spent on a colour that is not confused with another.
  EXPECT_EQ(lettered, confusable);
}

}  // namespace
