/*
 * Runs the cool-down as a routine that lowers the manager's timeLimitSpin once a second and marks
 * the spin free at the end. SaveTimerSpin stores the remainder with the current time, and
 * ContinueTimerSpin takes off the time passed since then. Starting and resuming the countdown go
 * through Restart, so a new routine replaces the one held in ieTimerSpin.
 */
#include "game/state/manager/spin_cooldown.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/state/date_text.h"
#include "game/state/helper.h"
#include "game/state/type_update_ui_home_screen.h"
#include "game/state/user_data.h"
#include "platform/engine/log.h"

namespace boltbox {

void SpinCooldown::StartTimerSpin(int timeLimit) {
  manager().timeLimitSpin = timeLimit;
  Restart(manager().ieTimerSpin, TimerSpin());
}

void SpinCooldown::ContinueTimerSpin() {
  if (UserData::Is_free_spin()) return;
  Helper& helper = manager();
  std::int64_t left = UserData::SecondsQuitSpin();
  if (const std::string saved = UserData::DateQuitSpin(); !saved.empty()) {
    if (const auto savedAt = ParseDateTime(saved)) {
      // With 300 seconds left and 120 spent away, 180 remain; a clock set back counts as no time
      // away instead of lengthening the wait.
      left -= std::max<std::int64_t>(0, WholeSecondsBetween(*savedAt, LocalNow()));
    } else {
      engine::LogError("Spin cool-down saved at \"" + saved +
                       "\", which is not a yyyy-MM-dd HH:mm:ss time; the saved remainder is kept as it is");
    }
    UserData::DateQuitSpin("");
  }
  helper.timeLimitSpin = SaturateToInt(left);
  if (helper.timeLimitSpin <= 0)
    CompleteTimerSpin();
  else
    Restart(helper.ieTimerSpin, TimerSpin());
}

engine::Routine SpinCooldown::TimerSpin() {
  Helper& helper = manager();
  while (helper.timeLimitSpin > 0) {
    // The value drops before it is shown, so a limit of 3 shows 2, 1 and 0, and completion follows
    // one second after the 0.
    helper.timeLimitSpin -= 1;
    helper.updateTextTimeSpin(helper.timeLimitSpin);
    co_await engine::WaitForSeconds(1);
  }
  CompleteTimerSpin();
}

void SpinCooldown::SaveTimerSpin() {
  if (UserData::Is_free_spin()) {
    UserData::SecondsQuitSpin(0);
    UserData::DateQuitSpin("");
  } else {
    UserData::SecondsQuitSpin(manager().timeLimitSpin);
    UserData::DateQuitSpin(FormatDateTime(LocalNow()));
  }
}

void SpinCooldown::CompleteTimerSpin() {
  UserData::Is_free_spin(true);
  Post(EventID::CountDownSpinComplete);
  Post(EventID::UpdateUiHomeScreen, TypeUpdateUiHomeScreen::noti);
}

}  // namespace boltbox
