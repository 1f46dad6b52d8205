#pragma once
// The game in a browser page: the window's engine, scenes and profile, stepped once per animation
// frame by the browser (a page's code may not loop; main returns and the browser calls Frame).
// The window follows the canvas when the page is resized or the phone turns. The profile lives in
// the page's data folder (IndexedDB behind it); after every frame that committed a write the page
// is asked to copy the folder to IndexedDB.
#include "app/game_autoplayer.h"
#include "platform/engine/engine.h"
#include "platform/render/window.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace boltbox {

struct WebGameOptions {
  std::filesystem::path assetsFolder;
  std::filesystem::path dataFolder;
};

class WebGame {
 public:
  // Null, with the reason logged, when the page's canvas cannot be drawn on.
  static std::unique_ptr<WebGame> Start(const WebGameOptions& options);

  void Frame(double nowSeconds);
  // The game as the page's tests read it: scene, level, coins, frames, presses, the game's screen
  // size, the board's screws at their places on the page; JSON.
  std::string StateJson();
  // The built-in player taps for the player from the next frame on (or stops).
  void SetAutoplay(bool on);

 private:
  WebGame(std::unique_ptr<engine::Window> window, std::unique_ptr<engine::RenderBackend> backend,
          const WebGameOptions& options, float pixelRatio);
  void FollowCanvas();

  // Declared first, so it outlives the engine whose renderer draws into it.
  std::unique_ptr<engine::Window> window_;
  float pixelRatio_;
  engine::Engine engine_;
  std::optional<GameAutoplayer> player_;
  std::optional<double> lastFrame_;
  std::uint64_t frames_ = 0;
  std::uint64_t presses_ = 0;
  std::uint64_t savedWrites_ = 0;
};

}  // namespace boltbox
