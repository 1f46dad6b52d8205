/*
 * Works out what the campaign's interface shows from the configured tiers, the streak and the
 * claim flags in the profile.
 */
#include "game/state/win_streak_campaign.h"

#include "game/state/user_data.h"

namespace boltbox::win_streak {

// With unclaimed tiers 3, 5 and 10, a streak of 4 gives 5, and a streak of 5 still gives 5 until
// that tier is claimed.
std::optional<int> TargetTier(const ConfigStreak& config, int winStreak) {
  for (const DataRewardStreak& tier : config.rewardStreaks)
    if (!UserData::GetStatusGetWinStreak(tier.levelStreak) && tier.levelStreak >= winStreak) return tier.levelStreak;
  return std::nullopt;
}

bool AnyTierReady(const ConfigStreak& config, int winStreak) {
  for (const DataRewardStreak& tier : config.rewardStreaks)
    if (!UserData::GetStatusGetWinStreak(tier.levelStreak) && winStreak >= tier.levelStreak) return true;
  return false;
}

std::string TimeLeftText(std::chrono::seconds left) {
  if (left.count() < 0) left = std::chrono::seconds{0};
  const auto days = std::chrono::duration_cast<std::chrono::days>(left);
  // Taking the whole days off first leaves 0 to 23 hours, and minutes are cut: 59 h 59 min reads
  // "2d 11h".
  const auto hours = std::chrono::duration_cast<std::chrono::hours>(left - days);
  return std::to_string(days.count()) + "d " + std::to_string(hours.count()) + "h";
}

std::optional<float> TrackStartY(int streak) {
  // Each range has its own line: 5 gives -400, 24 gives -4295, 25 gives -5000 and 34 gives -6970.
  if (streak <= 4) return std::nullopt;
  if (streak <= 24) return 625.0f - 205.0f * static_cast<float>(streak);
  if (streak <= 33) return -200.0f * static_cast<float>(streak);
  return -205.0f * static_cast<float>(streak);
}

}  // namespace boltbox::win_streak
