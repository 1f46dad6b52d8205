#pragma once
// The drive verb: runs the whole game headless on the virtual clock, driven by a script (see
// docs/driver.md), printing one JSON line per happening.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/render/render_backend.h"

namespace boltbox {

struct DriveOptions {
  std::filesystem::path script;
  std::optional<std::filesystem::path> dataFolder;  // none: the game's usual data folder
  std::optional<std::string> now;                   // "YYYY-MM-DD HH:MM:SS"; none: the real time
  std::uint64_t seed = 1;
  engine::PixelSize size{1080, 1920};
};

inline constexpr int kDriveHeld = 0;
inline constexpr int kDriveFailed = 1;
inline constexpr int kDriveBadScript = 2;

// kDriveHeld when every step held; kDriveFailed at the first that did not (its line and why go to
// err); kDriveBadScript for a script or an option that cannot be used, before anything is written.
int RunDrive(const DriveOptions& options, std::ostream& out, std::ostream& err);

}  // namespace boltbox
