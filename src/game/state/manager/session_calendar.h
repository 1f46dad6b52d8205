#pragma once
// The calendar the manager keeps at start-up: sessions and active days, the first day, the heart
// a quit-in-a-loss costs, the profile reset flag, and the end of a win-streak campaign 60 hours
// after its first day.
#include <optional>

#include "game/state/manager/manager_part.h"
#include "platform/engine/wall_clock.h"

namespace boltbox {

class SessionCalendar : public ManagerPart {
 public:
  using ManagerPart::ManagerPart;

  void Count_Session_Day();
  // A day after the latest one seen becomes an active day and starts the day's spins again.
  void CountNewDay();
  void GameStart();
  void ResetData();
  void CheckFirstDay();
  void CheckEndDayWinStreak();
  std::optional<engine::LocalDateTime> ConvertStartDayWinStreak() const;
  void ResetDataRewardWinStreak();
};

}  // namespace boltbox
