/*
 * Advances the wheel by a small state machine: wind-up, full speed, alignment to 0, deceleration.
 * Each Step call does one move, and rotationAngle and rotationRound change meaning between phases,
 * so they are reset at the transitions.
 */
#include "ui/popups/luck_spin_wheel.h"

#include <algorithm>
#include <cmath>

namespace boltbox {
namespace {

float Normalized(float degrees) {
  float z = std::fmod(degrees, 360.0f);
  if (z < 0) z += 360;
  // A tiny negative angle can round to 360 after the addition, which would fall outside the range.
  return z >= 360 ? 0 : z;
}

}  // namespace

float LuckSpinWheel::CellAngle(int cell) const {
  // Integer division: six cells give 60 degrees each, so cell 2 rests at 120.
  return configCountId > 0 ? static_cast<float>(360 / configCountId * cell) : 0;
}

void LuckSpinWheel::Rotate(float degrees) { z = Normalized(z + degrees); }

bool LuckSpinWheel::Step(int target) {
  if (!rotationEffectBegin) {
    if (rotationAngle < kWindUpAngle) {
      const float s = rotationAngle * 100 / kWindUpAngle * rotationSpeed / 100;
      Rotate(-s);
      // At angle 0 the speed is 0, so counting 1 anyway gets the wind-up moving; at 60 the step is
      // 17.5.
      rotationAngle += s > 0 ? s : 1;
      return false;
    }
    rotationEffectBegin = true;
    rotationAngle = 0;
  }
  if (target < 1 || rotationRound < configRoundStart) {
    Rotate(-rotationSpeed);
    if (rotationAngle >= 360) {
      ++rotationRound;
      rotationAngle = 0;
    } else {
      rotationAngle += rotationSpeed;
    }
    return false;
  }
  if (!rotationRoundEnd) {
    if (z > 0) {
      // The last move is exactly -z, so the wheel lands on 0 before the distance is measured.
      Rotate(z > rotationSpeed ? -rotationSpeed : -z);
      return false;
    }
    rotationAngle = 0;
    // Cell 2 of six gives 15 * 360 - 120 = 5280 degrees.
    rotationRound = configRoundEnd * 360 - static_cast<int>(CellAngle(target));
    rotationRoundEnd = true;
    return false;
  }
  const float distance = static_cast<float>(rotationRound);
  const float left = static_cast<float>(configRoundEnd * 360) - rotationAngle;
  if (angleStop >= left) {
    rotationRound = 0;
    rotationAngle = 0;
    rotationRoundEnd = false;
    rotationEffectBegin = false;
    // The last step passes the distance by less than kSlowestStep: rest exactly on the cell.
    z = Normalized(angleStop);
    return true;
  }
  // With angleStop set to the target's angle, the bracket equals rotationAngle, so speed falls
  // linearly: halfway, 2640 of 5280, it is 17.5.
  const float s = rotationSpeed - (angleStop - left + distance) * 100 / distance * rotationSpeed / 100;
  const float step = std::clamp(s, kSlowestStep, rotationSpeed);
  rotationAngle += step;
  Rotate(-step);
  return false;
}

}  // namespace boltbox
