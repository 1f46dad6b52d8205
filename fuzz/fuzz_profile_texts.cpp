// Any text under the profile's keys, as a damaged or hand-edited store holds it: every read
// answers within its documented range and the time stamps are never left in the future.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "game/state/date_text.h"
#include "game/state/order_level.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/store/preference_store.h"
#include "quiet_log.h"

namespace {

// Built on the first call and kept until the process ends, so each input runs against the same
// engine and finds the previous input's store values until it overwrites them.
engine::Engine& Engine() {
  static engine::Engine* engine = [] {
    auto* made = new engine::Engine(engine::EngineOptions{.assetsFolder = BOLTBOX_ASSETS_DIR});
    // A clock set by hand, so a saved input gives the same answer on whatever day it is replayed.
    made->setWallClock(std::make_unique<engine::ManualWallClock>(engine::MakeLocalDateTime(2024, 5, 10, 12, 0, 0)));
    return made;
  }();
  return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using boltbox::UserData;
  engine::Engine& engine = Engine();
  engine::PreferenceStore& store = engine.prefs();
  const std::string text(reinterpret_cast<const char*>(data), size);
  // Counts, stamps and day keys get the same text, so each reader also meets text shaped for
  // another kind of value.
  for (const char* key : {"countCoin", "countHeart", "levelUnlocked", "powerUpHole", "dayStartTimeHeart",
                          "latsTimeOpenGame", "dayStartTimeInfinity", "dateQuitSpin", "oldDay", "dailyData"})
    store.SetString(key, text);

  if (UserData::CountCoin() < 0 || UserData::LevelUnlocked() < 1 || UserData::GetValuePowerUp("Hole") < 0) __builtin_trap();
  if (const int hearts = UserData::CountHeart(); hearts < 0 || hearts > 5) __builtin_trap();
  const engine::LocalDateTime now = boltbox::LocalNow();
  if (UserData::GetDayStartHeart() > now || UserData::GetLastTimeOpenGame() > now ||
      UserData::GetDayStartInfinityHeart() > now)
    __builtin_trap();
  // The four readers accept different texts and may refuse this one, but a date that any of them
  // yields must format to exactly 14 characters.
  for (const auto& parsed : {boltbox::ParseStamp(text), boltbox::ParseDay(text), boltbox::ParseDateTime(text),
                             boltbox::ParseDayKey(text)})
    if (parsed && boltbox::FormatStamp(*parsed).size() != 14) __builtin_trap();
  // The stamp reader alone must be exact: a text it accepts has to come back byte for byte, so
  // tolerating one trailing space would trap here.
  if (const auto stamp = boltbox::ParseStamp(text); stamp && boltbox::FormatStamp(*stamp) != text) __builtin_trap();
  boltbox::ParseOrderLevel(text);
  return 0;
}
