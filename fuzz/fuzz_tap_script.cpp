// Any tap script: it parses into taps in time order or one error naming the line, and the error
// never carries a byte that is not printable.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/sim_tap_script.h"
#include "quiet_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const boltbox::TapScript script = boltbox::ParseTapScript(text, "taps.txt");
  if (!script.ok() && !script.taps.empty()) __builtin_trap();
  for (const char c : script.error)
    if (c < 0x20 || c > 0x7e) __builtin_trap();
  double previous = 0;
  for (const boltbox::ScriptedTap& tap : script.taps) {
    if (tap.seconds < previous || (tap.screw.empty() == !tap.at)) __builtin_trap();
    previous = tap.seconds;
  }
  return 0;
}
