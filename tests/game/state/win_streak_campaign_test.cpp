// The campaign rules the streak popup and icons share: the track's start for a streak, the time
// left as the home icon tells it, and the tier the icons aim at.
#include <gtest/gtest.h>

#include <optional>

#include "game/state/helper_fixture.h"
#include "game/state/win_streak_campaign.h"

namespace boltboxtest {
namespace {

namespace streak = boltbox::win_streak;
using boltbox::UserData;

TEST(WinStreakCampaign, TheTrackStartsWhereTheStreakStands) {
  const struct {
    int streak;
    std::optional<float> y;
  } cases[] = {{0, std::nullopt}, {4, std::nullopt}, {5, -400.0f},   {24, -4295.0f},
               {25, -5000.0f},    {33, -6600.0f},    {34, -6970.0f}, {40, -8200.0f}};
  for (const auto& c : cases) EXPECT_EQ(streak::TrackStartY(c.streak), c.y) << "streak " << c.streak;
}

TEST(WinStreakCampaign, TimeLeftReadsWholeDaysAndTheHoursOver) {
  using namespace std::chrono_literals;
  const struct {
    std::chrono::seconds left;
    const char* text;
  } cases[] = {{60h, "2d 12h"}, {29h + 59min, "1d 5h"}, {24h, "1d 0h"}, {3599s, "0d 0h"}, {-5h, "0d 0h"}};
  for (const auto& c : cases) EXPECT_EQ(streak::TimeLeftText(c.left), c.text) << c.left.count() << " s";
}

struct WinStreakTiers : HelperFixture {
  boltbox::ConfigStreak config{.levelStart = 15, .rewardStreaks = {{3, 0, {}, 0}, {7, 0, {}, 0}, {12, 0, {}, 0}}};
};

TEST_F(WinStreakTiers, TheTargetIsTheFirstUnclaimedTierNotBelowTheStreakAndABadgeWaitsForAReachedOne) {
  const struct {
    int wins;
    std::vector<int> claimed;
    std::optional<int> target;
    bool ready;
  } cases[] = {
      {0, {}, 3, false},          {3, {}, 3, true},          {8, {}, 12, true},     // 3 and 7 lie below the streak
      {8, {3, 7}, 12, false},     {12, {12}, std::nullopt, true}, {13, {3, 7, 12}, std::nullopt, false},
  };
  for (const auto& c : cases) {
    for (int tier : {3, 7, 12}) UserData::SetStatusGetWinStreak(tier, false);
    for (int tier : c.claimed) UserData::SetStatusGetWinStreak(tier, true);
    EXPECT_EQ(streak::TargetTier(config, c.wins), c.target) << c.wins << " wins";
    EXPECT_EQ(streak::AnyTierReady(config, c.wins), c.ready) << c.wins << " wins";
  }
}

}  // namespace
}  // namespace boltboxtest
