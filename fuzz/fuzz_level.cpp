// A level file from anywhere: the loader's checks either accept it whole or list its errors, and
// an accepted level always splits into pieces the physics can use.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/gameplay/level_file.h"
#include "quiet_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  boltbox::LevelParseResult parsed = boltbox::ParseLevel(text, "fuzz.json");
  if (parsed.ok() != parsed.errors.empty()) __builtin_trap();
  if (parsed.ok() && !parsed.document->FillMissingPieces()) __builtin_trap();
  return 0;
}
