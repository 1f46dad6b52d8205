#pragma once
// The win-streak campaign's rules that the popup, its boxes and the streak icons share: how long a
// campaign runs, which tier the icon aims at, whether a prize waits, the time-left text and where
// the popup's track starts for a streak.
#include <chrono>
#include <optional>
#include <string>

#include "game/state/config_streak.h"

namespace boltbox::win_streak {

inline constexpr std::chrono::hours kCampaignLength{60};

// The first tier, in configuration order, not claimed yet and not below the streak; none when
// every such tier is claimed or lies below it.
std::optional<int> TargetTier(const ConfigStreak& config, int winStreak);
// A tier reached by the streak and not claimed yet.
bool AnyTierReady(const ConfigStreak& config, int winStreak);
// Whole days, "d ", the hours left over and "h": "1d 5h"; a span already over reads "0d 0h".
std::string TimeLeftText(std::chrono::seconds left);
// The track's anchored y that brings a streak's step into view; none up to 4 (the track stays as
// built).
std::optional<float> TrackStartY(int streak);

}  // namespace boltbox::win_streak
