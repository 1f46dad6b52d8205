// The wheel's motion: whatever angle it starts from, it comes to rest with the prize cell under
// the pointer, never faster than full speed. Cell 0 is never a prize (the draw gives it away).
#include <gtest/gtest.h>

#include <cmath>

#include "ui/popups/luck_spin_wheel.h"

namespace boltboxtest {
namespace {

using boltbox::LuckSpinWheel;

TEST(LuckSpinWheel, ComesToRestOnThePrizeCellFromAnyAngle) {
  for (int cell = 0; cell < 6; ++cell) EXPECT_EQ(LuckSpinWheel{}.CellAngle(cell), 60.0f * cell);
  for (int cell = 1; cell < 6; ++cell)
    for (float start : {0.0f, 17.5f, 180.0f, 359.9f}) {
      SCOPED_TRACE("cell " + std::to_string(cell) + " from " + std::to_string(start));
      LuckSpinWheel wheel;
      wheel.z = start;
      wheel.angleStop = wheel.CellAngle(cell);
      int steps = 0;
      float previous = wheel.z;
      while (!wheel.Step(cell) && steps < 10000) {
        ++steps;
        const float turned = std::fmod(previous - wheel.z + 360.0f, 360.0f);
        ASSERT_LE(turned, wheel.rotationSpeed + 1e-3f) << "step " << steps;
        previous = wheel.z;
      }
      ASSERT_LT(steps, 10000);
      EXPECT_EQ(wheel.z, 60.0f * cell);
      EXPECT_FALSE(wheel.rotationRoundEnd);
      EXPECT_FALSE(wheel.rotationEffectBegin) << "ready for the next spin";
      EXPECT_EQ(wheel.rotationAngle, 0.0f);
    }
}

}  // namespace
}  // namespace boltboxtest
