/*
 * Runs the heart refill and the infinite-hearts countdown on the Helper that manager() returns,
 * where the seconds left and the routine handles live. Continue methods work out the seconds left
 * from times stored in UserData and start a routine; the routine lowers them once a second and
 * ends in a Complete method. Completing a heart can start the next period, and completing a bundle
 * hands over to the heart refill. Starting a bundle stops that refill.
 */
#include "game/state/manager/heart_timers.h"

#include <algorithm>
#include <cstdint>

#include "game/state/date_text.h"
#include "game/state/helper.h"
#include "game/state/user_data.h"

namespace boltbox {
namespace {

// The heart period left after time away: d - d * n, where d <= 0 is how far the period has run
// over and n the whole periods spent away; capped at the period (also when d * n overflows).
std::int64_t RemainderAfterAway(std::int64_t d, std::int64_t n, std::int64_t period) {
  std::int64_t product = 0, remainder = 0;
  // The overflow check comes before the cap because a wrapped product could pass for a small
  // remainder.
  if (__builtin_mul_overflow(d, n, &product) || __builtin_sub_overflow(d, product, &remainder)) return period;
  return std::min(period, remainder);
}

}  // namespace

void HeartTimers::ContinueTimerHeart() {
  Helper& helper = manager();
  if (UserData::Is_heart_infinite()) return;
  int hearts = UserData::CountHeart();
  if (hearts >= Helper::MAX_HEART) {
    UserData::ResetDayStartHeart();
    UserData::ResetLastTimeOpenGame();
    return;
  }
  const std::int64_t period = std::max(1, helper.TIME_HEART);
  const engine::LocalDateTime now = LocalNow();
  // Zero or less means the period has ended. A start stamped later than now gives more than a full
  // period, which is cut back below.
  const std::int64_t d = period - WholeSecondsBetween(UserData::GetDayStartHeart(), now);
  helper.timeHeart = SaturateToInt(d);
  if (d >= 1) {
    if (d > period) helper.timeHeart = static_cast<int>(period);  // the clock was moved back
  } else {
    const std::int64_t q = WholeSecondsBetween(UserData::GetLastTimeOpenGame(), now);
    const std::int64_t n = q > 0 ? q / period : 0;
    if (q >= 1) {
      // The sum is made in 64 bits and capped before the cast, so a very long absence can't
      // overflow the count.
      hearts = static_cast<int>(std::min<std::int64_t>(hearts + n, Helper::MAX_HEART));
      UserData::CountHeart(hearts);
      Post(EventID::UpDateHeart);
    }
    // Reset once q has been taken, so the same absence isn't credited twice.
    UserData::ResetLastTimeOpenGame();
    if (hearts >= Helper::MAX_HEART) {
      UserData::ResetDayStartHeart();
      UserData::ResetLastTimeOpenGame();
      return;
    }
    // With a period of 600, d = -900 and n = 2, the formula gives -900 + 1800 = 900, which is
    // capped at 600.
    helper.timeHeart = static_cast<int>(RemainderAfterAway(d, n, period));
  }
  Restart(helper.ieTimerHeart, TimerHeart());
}

void HeartTimers::UpdateHeart() {
  if (UserData::CountHeart() <= Helper::MAX_HEART - 1 && manager().timeHeart <= 0) ContinueTimerHeart();
}

engine::Routine HeartTimers::TimerHeart() {
  // The routine uses this object and the helper again after each wait, so both must outlive it.
  Helper& helper = manager();
  while (helper.timeHeart > 0) {
    helper.timeHeart -= 1;
    helper.updateTextTimeHeart(helper.timeHeart);
    co_await engine::WaitForSecondsRealtime(1);
  }
  CompleteTimeHeart();
}

void HeartTimers::CompleteTimeHeart() {
  UserData::ResetDayStartHeart();
  UserData::ResetLastTimeOpenGame();
  // From MAX_HEART - 1 the count becomes full and ContinueTimerHeart returns without a new
  // countdown.
  if (const int hearts = UserData::CountHeart(); hearts <= Helper::MAX_HEART - 1) {
    UserData::CountHeart(hearts + 1);
    ContinueTimerHeart();
  }
  Post(EventID::UpDateHeart);
  Post(EventID::EndTimeHeart);
}

void HeartTimers::StartTimerBundle(int timeLimit, bool incremental) {
  Helper& helper = manager();
  // A negative leftover would otherwise eat into incremental time.
  if (helper.timeLimitBundle < 0) helper.timeLimitBundle = 0;
  const int current = helper.timeLimitBundle;
  int next = timeLimit;
  if (incremental) {
    next = SaturateToInt(std::int64_t{current} + timeLimit);
  } else if (current >= timeLimit) {
    return;
  }
  // The period keeps its first start, so its stored length must cover the time already spent
  // in it as well as the time now left.
  const std::int64_t spent = WholeSecondsBetween(UserData::GetDayStartInfinityHeart(), LocalNow());
  helper.timeLimitBundle = next;
  UserData::intervalInfinityHeart(SaturateToInt(spent + next));
  Restart(helper.ieTimerBundle, TimerBundle());
  // Hearts don't refill during a bundle. The handle is emptied too, so a later Restart doesn't
  // stop a routine that has already been stopped.
  if (helper.ieTimerHeart) {
    helper.StopRoutine(helper.ieTimerHeart);
    helper.ieTimerHeart = {};
  }
  UserData::ResetDayStartHeart();
  UserData::ResetLastTimeOpenGame();
  Post(EventID::SetStatusInfinityHeart);
}

void HeartTimers::ContinueTimerBundle() {
  if (!UserData::Is_heart_infinite()) return;
  Helper& helper = manager();
  const std::int64_t spent = WholeSecondsBetween(UserData::GetDayStartInfinityHeart(), LocalNow());
  // Never more than was granted, whichever way the clock moved.
  const std::int64_t granted = UserData::intervalInfinityHeart();
  // For 600 granted, 200 spent leaves 400, while a clock set back by 100 gives -100 spent and 700,
  // which is cut to 600.
  helper.timeLimitBundle = SaturateToInt(std::min(granted, granted - spent));
  if (helper.timeLimitBundle <= 0)
    CompleteTimerBundle();
  else
    Restart(helper.ieTimerBundle, TimerBundle());
}

engine::Routine HeartTimers::TimerBundle() {
  Helper& helper = manager();
  while (helper.timeLimitBundle > 0) {
    helper.timeLimitBundle -= 1;
    helper.updateTextInfinityHeart(helper.timeLimitBundle);
    co_await engine::WaitForSecondsRealtime(1);
  }
  CompleteTimerBundle();
}

void HeartTimers::CompleteTimerBundle() {
  UserData::ResetDayStartInfinityHeart();
  UserData::Is_heart_infinite(false);
  // The heart period starts afresh, so time spent under the bundle earns no hearts.
  UserData::ResetDayStartHeart();
  ContinueTimerHeart();
  Post(EventID::SetStatusInfinityHeart);
}

}  // namespace boltbox
