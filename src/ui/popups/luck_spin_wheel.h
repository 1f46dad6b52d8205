#pragma once
// The lucky-spin wheel's motion, one fixed step at a time: it winds up, turns at full speed for
// the rounds asked, turns on to its rest angle 0, then slows down over configRoundEnd turns less
// the prize cell's angle, so that it comes to rest with that cell under the pointer. Angles are
// degrees; the wheel turns clockwise (its z angle falls).
//
// The steps are fixed (kStepSeconds of game time each), so the wheel takes the same path, comes
// to rest at the same angle and takes the same time whatever the screen's refresh rate.
namespace boltbox {

struct LuckSpinWheel {
  static constexpr double kStepSeconds = 1.0 / 60;
  static constexpr float kWindUpAngle = 120;  // degrees over which the wind-up reaches full speed
  static constexpr float kSlowestStep = 0.25f;

  bool rotationRoundEnd = false;     // deceleration reached
  bool rotationEffectBegin = false;  // wind-up finished
  float rotationAngle = 0;           // travelled in the current phase
  float rotationSpeed = 35;          // full speed, degrees per step
  int rotationRound = 0;             // full turns; while decelerating, the whole deceleration distance
  int configCountId = 6;             // cells on the wheel
  int configRoundStart = 0;          // full-speed turns before the wheel aims
  int configRoundEnd = 15;           // turns from which the deceleration distance is taken
  float angleStop = 0;               // the prize cell's rest angle
  float z = 0;                       // the wheel's z angle, in [0, 360)

  // The rest angle of a cell: cell i sits i cell-widths clockwise from the pointer on the wheel.
  float CellAngle(int cell) const;
  // One step towards the cell `target` (angleStop already its CellAngle); true once at rest there,
  // with the phases cleared for the next spin.
  bool Step(int target);

 private:
  void Rotate(float degrees);
};

}  // namespace boltbox
