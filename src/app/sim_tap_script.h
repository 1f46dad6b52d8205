#pragma once
// The tap script of the sim verb: one tap per line, "<seconds> screw <id>" or "<seconds> at <x>
// <y>" (world units), '#' starts a comment, blank lines are skipped. Seconds are game seconds
// since the level started.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace boltbox {

struct ScriptedTap {
  double seconds = 0;
  std::string screw;                // set for "screw" taps
  std::optional<engine::Vec2> at;   // set for "at" taps
  int line = 0;
};

struct TapScript {
  std::vector<ScriptedTap> taps;  // in file order
  std::string error;              // "<source>:<line>: <problem>"; empty when the script is good
  bool ok() const { return error.empty(); }
};

TapScript ParseTapScript(std::string_view text, std::string_view sourceName);

}  // namespace boltbox
