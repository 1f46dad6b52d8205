// Any text for each remote number, as a server or a stored copy may deliver it: a value is applied
// only when it lies in its range, and nothing else about the record changes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/state/order_level.h"
#include "game/state/remote_config_data.h"
#include "platform/engine/engine.h"
#include "platform/store/preference_store.h"
#include "services/number_text.h"
#include "services/remote_config_controller.h"
#include "quiet_log.h"

namespace {

// Members are built in declaration order, and the controller takes a reference to the record, so
// the record has to stay above it.
struct World {
  engine::Engine engine{engine::EngineOptions{.assetsFolder = BOLTBOX_ASSETS_DIR}};
  boltbox::RemoteConfigData record;
  // Never stepped: its dependency check stays queued, and the refresh is driven by hand below.
  boltbox::RemoteConfigController controller{record, nullptr};
};

// One world serves all inputs and is never deleted; whatever an input changes in it has to be
// reset or overwritten by the next.
World& Shared() {
  static World* world = new World();
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using C = boltbox::RemoteConfigController;
  World& world = Shared();
  const std::string text(reinterpret_cast<const char*>(data), size);
  boltbox::RemoteConfigData& d = world.record;
  // Assigned in place, so the controller's reference stays good. Without the reset, a value
  // accepted from an earlier input could hide what this one did.
  d = boltbox::RemoteConfigData{};
  // The calls below are never handed the text itself, so it has to be in the store under each key
  // before the first of them runs.
  for (std::string_view key : {C::KEYNAME_CONFIG_INTER_CAPPING, C::KEYNAME_CONFIG_INTER_START_LEVEL,
                               C::KEYNAME_CONFIG_REMOVEAD_FREQUENCY, C::KEYNAME_CONFIG_SWAP_LV,
                               C::KEYNAME_CONFIG_RW_INTER_INTERVAL, C::KEYNAME_CONFIG_TIME_SHOW_ADBREAK})
    world.engine.prefs().SetString(key, text);
  C& c = world.controller;
  // Each call gets the field's current value and a callback that writes the field. When the text
  // is refused the default stays, and it has to pass the same range check.
  c.TryParseIntData(false, C::KEYNAME_CONFIG_INTER_CAPPING, d.inter_capping, [&d](int v) { d.inter_capping = v; });
  c.TryParseIntData(false, C::KEYNAME_CONFIG_INTER_START_LEVEL, d.inter_start_level,
                    [&d](int v) { d.inter_start_level = v; });
  c.TryParseIntData(false, C::KEYNAME_CONFIG_REMOVEAD_FREQUENCY, d.RemoveAd_Frequency,
                    [&d](int v) { d.RemoveAd_Frequency = v; });
  c.TryParseIntData(false, C::KEYNAME_CONFIG_RW_INTER_INTERVAL, d.rw_Inter_Interval,
                    [&d](int v) { d.rw_Inter_Interval = v; });
  // The current value goes in multiplied by 1000, while the callback stores its argument unscaled.
  c.TryParseFloatData(false, C::KEYNAME_CONFIG_TIME_SHOW_ADBREAK, d.timeShowAdBreak * 1000.0f,
                      [&d](float v) { d.timeShowAdBreak = v; });
  c.TryParseStringData(false, C::KEYNAME_CONFIG_SWAP_LV, d.Swap_lv, [&d](const std::string& v) { d.Swap_lv = v; });
  // The finite test is needed beside the bounds because NaN compares false with both 0 and 3600
  // and would slip through. RemoveAd_Frequency starts at 1, the other bounds at 0.
  if (d.inter_capping < 0 || d.inter_capping > 86400 || d.rw_Inter_Interval < 0 || d.rw_Inter_Interval > 86400 ||
      d.inter_start_level < 0 || d.inter_start_level > 1000000 || d.RemoveAd_Frequency < 1 ||
      d.RemoveAd_Frequency > 1000 || !std::isfinite(d.timeShowAdBreak) || d.timeShowAdBreak < 0 ||
      d.timeShowAdBreak > 3600)
    __builtin_trap();
  // The string has no range to fall outside, so it must arrive unchanged, embedded zero bytes
  // included.
  if (d.Swap_lv != text) __builtin_trap();
  boltbox::ParseOrderLevel(d.Swap_lv);
  // The results are dropped: these direct calls only have to return for whatever bytes come in.
  boltbox::ParseInt32(text);
  boltbox::ParseFloat(text);
  return 0;
}
