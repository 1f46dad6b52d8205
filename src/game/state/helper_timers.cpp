/*
 * Runs three countdowns: the refill of hearts, the infinite-hearts bundle and the free spin's
 * cool-down. Each keeps its seconds left in a member that a once-a-second routine lowers, and that
 * routine ends in a Complete method which updates UserData and posts events. The Continue methods
 * rebuild the member from times stored in UserData, so time that passed without a running routine
 * still counts. The bundle and the heart refill exclude each other: starting a bundle stops the
 * heart routine, and finishing one starts it again if hearts are missing.
 */
#include <algorithm>
#include <cstdint>

#include "game/state/date_text.h"
#include "game/state/helper.h"
#include "game/state/type_update_ui_home_screen.h"
#include "game/state/user_data.h"
#include "platform/engine/log.h"

namespace boltbox {
namespace {

// The heart period left after time away: d - d * n, where d <= 0 is how far the period has run
// over and n the whole periods spent away; capped at the period (also when d * n overflows).
std::int64_t RemainderAfterAway(std::int64_t d, std::int64_t n, std::int64_t period) {
  std::int64_t product = 0, remainder = 0;
  // With d = -100 and n = 3 the product is -300 and the result 200. With n = 0 the result is d
  // itself, zero or less, so TimerHeart skips its loop and completes the period at once.
  if (__builtin_mul_overflow(d, n, &product) || __builtin_sub_overflow(d, product, &remainder)) return period;
  return std::min(period, remainder);
}

}  // namespace

void Helper::Restart(engine::RoutineHandle& handle, engine::Routine routine) {
  // Stopping the old routine first keeps two routines from lowering the same counter. TimerHeart
  // can get here through CompleteTimeHeart while its own handle is still set.
  if (handle) StopRoutine(handle);
  handle = StartRoutine(std::move(routine));
}

void Helper::ContinueTimerHeart() {
  if (UserData::Is_heart_infinite()) return;
  int hearts = UserData::CountHeart();
  if (hearts >= MAX_HEART) {
    UserData::ResetDayStartHeart();
    UserData::ResetLastTimeOpenGame();
    return;
  }
  const std::int64_t period = std::max(1, TIME_HEART);
  const engine::LocalDateTime now = LocalNow();
  // With a period of 600 and a start 250 seconds ago, d is 350 and the countdown resumes there.
  // With a start 1500 seconds ago, d is -900 and the period has run over.
  const std::int64_t d = period - WholeSecondsBetween(UserData::GetDayStartHeart(), now);
  timeHeart = SaturateToInt(d);
  if (d >= 1) {
    if (d > period) timeHeart = static_cast<int>(period);  // the clock was moved back
  } else {
    const std::int64_t q = WholeSecondsBetween(UserData::GetLastTimeOpenGame(), now);
    // Time away counts in whole periods: 1300 seconds at 600 each give n = 2, so two hearts,
    // capped at MAX_HEART. A negative q, from a clock moved back, gives none.
    const std::int64_t n = q > 0 ? q / period : 0;
    if (q >= 1) {
      hearts = static_cast<int>(std::min<std::int64_t>(hearts + n, MAX_HEART));
      UserData::CountHeart(hearts);
      Post(EventID::UpDateHeart);
    }
    UserData::ResetLastTimeOpenGame();
    if (hearts >= MAX_HEART) {
      UserData::ResetDayStartHeart();
      UserData::ResetLastTimeOpenGame();
      return;
    }
    timeHeart = static_cast<int>(RemainderAfterAway(d, n, period));
  }
  Restart(ieTimerHeart, TimerHeart());
}

void Helper::UpdateHeart() {
  // The timeHeart test leaves a countdown that is still running alone.
  if (UserData::CountHeart() <= MAX_HEART - 1 && timeHeart <= 0) ContinueTimerHeart();
}

engine::Routine Helper::TimerHeart() {
  while (timeHeart > 0) {
    // Lowered before it is shown: a start at 3 shows 2, 1, 0 and waits one second after each.
    timeHeart -= 1;
    updateTextTimeHeart(timeHeart);
    co_await engine::WaitForSecondsRealtime(1);
  }
  CompleteTimeHeart();
}

void Helper::CompleteTimeHeart() {
  // The start is reset before ContinueTimerHeart measures from it; otherwise the period just
  // finished would count again.
  UserData::ResetDayStartHeart();
  UserData::ResetLastTimeOpenGame();
  if (const int hearts = UserData::CountHeart(); hearts <= MAX_HEART - 1) {
    UserData::CountHeart(hearts + 1);
    ContinueTimerHeart();
  }
  Post(EventID::UpDateHeart);
  Post(EventID::EndTimeHeart);
}

void Helper::StartTimerBundle(int _timeLimit, bool incremental) {
  if (timeLimitBundle < 0) timeLimitBundle = 0;
  const int current = timeLimitBundle;
  int next = _timeLimit;
  if (incremental) {
    // Incremental time adds to what is left, 100 + 300 = 400. Otherwise a grant no longer than the
    // time left changes nothing.
    next = SaturateToInt(std::int64_t{current} + _timeLimit);
  } else if (current >= _timeLimit) {
    return;
  }
  // The period keeps its first start, so its stored length must cover the time already spent
  // in it as well as the time now left.
  const std::int64_t spent = WholeSecondsBetween(UserData::GetDayStartInfinityHeart(), LocalNow());
  timeLimitBundle = next;
  // Started 200 seconds ago with 400 now left, the stored length is 600. ContinueTimerBundle 50
  // seconds later gets 600 - 250 = 350.
  UserData::intervalInfinityHeart(SaturateToInt(spent + next));
  Restart(ieTimerBundle, TimerBundle());
  if (ieTimerHeart) {
    StopRoutine(ieTimerHeart);
    ieTimerHeart = {};
  }
  UserData::ResetDayStartHeart();
  UserData::ResetLastTimeOpenGame();
  Post(EventID::SetStatusInfinityHeart);
}

void Helper::ContinueTimerBundle() {
  if (!UserData::Is_heart_infinite()) return;
  const std::int64_t spent = WholeSecondsBetween(UserData::GetDayStartInfinityHeart(), LocalNow());
  timeLimitBundle = SaturateToInt(std::int64_t{UserData::intervalInfinityHeart()} - spent);
  if (timeLimitBundle <= 0)
    CompleteTimerBundle();
  else
    Restart(ieTimerBundle, TimerBundle());
}

engine::Routine Helper::TimerBundle() {
  while (timeLimitBundle > 0) {
    timeLimitBundle -= 1;
    updateTextInfinityHeart(timeLimitBundle);
    co_await engine::WaitForSecondsRealtime(1);
  }
  CompleteTimerBundle();
}

void Helper::CompleteTimerBundle() {
  UserData::ResetDayStartInfinityHeart();
  // The flag must be cleared before ContinueTimerHeart, which returns at once while hearts are
  // infinite.
  UserData::Is_heart_infinite(false);
  UserData::ResetDayStartHeart();
  ContinueTimerHeart();
  Post(EventID::SetStatusInfinityHeart);
}

void Helper::StartTimerSpin(int _timeLimit) {
  timeLimitSpin = _timeLimit;
  Restart(ieTimerSpin, TimerSpin());
}

void Helper::ContinueTimerSpin() {
  if (UserData::Is_free_spin()) return;
  std::int64_t left = UserData::SecondsQuitSpin();
  if (const std::string saved = UserData::DateQuitSpin(); !saved.empty()) {
    if (const auto savedAt = ParseDateTime(saved)) {
      // 300 seconds saved 120 seconds ago leave 180. A clock moved back takes nothing off.
      left -= std::max<std::int64_t>(0, WholeSecondsBetween(*savedAt, LocalNow()));
    } else {
      engine::LogError("Spin cool-down saved at \"" + saved +
                       "\", which is not a yyyy-MM-dd HH:mm:ss time; the saved remainder is kept as it is");
    }
    // Cleared once used, so a later call can't subtract the same gap again.
    UserData::DateQuitSpin("");
  }
  timeLimitSpin = SaturateToInt(left);
  if (timeLimitSpin <= 0)
    CompleteTimerSpin();
  else
    Restart(ieTimerSpin, TimerSpin());
}

engine::Routine Helper::TimerSpin() {
  while (timeLimitSpin > 0) {
    timeLimitSpin -= 1;
    updateTextTimeSpin(timeLimitSpin);
    co_await engine::WaitForSeconds(1);
  }
  CompleteTimerSpin();
}

void Helper::SaveTimerSpin() {
  if (UserData::Is_free_spin()) {
    UserData::SecondsQuitSpin(0);
    UserData::DateQuitSpin("");
  } else {
    UserData::SecondsQuitSpin(timeLimitSpin);
    // ContinueTimerSpin needs the remainder and the moment it was saved together, so both are
    // written here.
    UserData::DateQuitSpin(FormatDateTime(LocalNow()));
  }
}

void Helper::CompleteTimerSpin() {
  UserData::Is_free_spin(true);
  Post(EventID::CountDownSpinComplete);
  Post(EventID::UpdateUiHomeScreen, TypeUpdateUiHomeScreen::noti);
}

}  // namespace boltbox
