#pragma once
// The screenshot verb: builds the board scene with one level (a shipped level by name or a level
// file), plays a tap script on the virtual clock up to a game time and saves that frame, drawn
// offscreen, as a PNG. No window or display is needed.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/render/render_backend.h"

namespace boltbox {

struct ScreenshotOptions {
  // A shipped level's name ("Level_12"), or a path to a level file (it names an existing file or
  // ends in ".json").
  std::string level;
  std::optional<std::filesystem::path> taps;  // the sim verb's tap script format
  double at = 0;                              // game seconds since the level was built
  engine::PixelSize size{1080, 1920};
  std::filesystem::path out;
  std::optional<std::filesystem::path> dataFolder;  // none: preferences live in memory
};

// 0 when the PNG was written; 2 for a level or tap script that cannot be used, 1 when drawing or
// saving failed. Problems go to err.
int RunScreenshot(const ScreenshotOptions& options, std::ostream& err);

}  // namespace boltbox
