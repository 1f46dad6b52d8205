#pragma once
// The game in its window: the engine wired to the window's drawing, pointer, lifecycle events and
// the audio device, running at 60 frames per second until the player closes it.
#include "app/game_autoplayer.h"
#include "platform/render/render_backend.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace boltbox {

struct DesktopOptions {
  std::filesystem::path dataFolder;
  // Ends the run after this many frames (runs until quit without).
  std::optional<long> frames;
  // Where the last frame is saved as a PNG.
  std::optional<std::filesystem::path> screenshot;
  // Empty: SDL's choice; "offscreen" runs without a display.
  std::string videoDriver;
  engine::PixelSize size{540, 960};
  // The board scene with only this level (a shipped level's name or a level file); without, the
  // game from its splash scene, or the showcase scene when asked.
  std::optional<std::string> level;
  bool showcase = false;
  // The built-in player taps for the player (the whole game only).
  std::optional<GameAutoplayerOptions> autoplay;
};

// "WxH" with both sides positive, e.g. "540x960".
std::optional<engine::PixelSize> ParseWindowSize(std::string_view text);

// Returns the process exit code: 0, 1 when no window opens or the screenshot cannot be saved, 2
// when the level cannot be loaded.
int RunDesktop(const DesktopOptions& options);

}  // namespace boltbox
