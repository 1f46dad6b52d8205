#pragma once
// The whole game run offscreen at one screen size, for pictures and checks of its screens: the
// service stand-ins on a throwaway data folder, the simulated adverts and banner on screen as in
// the window, preferences in memory, silent sound, and a profile
// of a player some way in (past the power-ups' unlock levels, a few hearts and coins). It starts in
// the splash scene; Enter loads the scene a screen lives in afresh, so every screen starts clean.
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/render/render_backend.h"
#include "platform/render/rgba_image.h"

namespace engine {
class Engine;
}

namespace boltbox {

// The player the screens are shown for.
inline constexpr int kStageLevel = 24;
inline constexpr int kStageHearts = 3;
inline constexpr int kStageCoins = 250;

// The area a phone of that shape keeps free of its notch and home bar (the whole screen for
// shapes no wider than 9:19 are drawn without one).
engine::ScreenRect PhoneSafeArea(engine::PixelSize size);

class ScreenStage {
 public:
  explicit ScreenStage(engine::PixelSize size);
  ~ScreenStage();
  ScreenStage(const ScreenStage&) = delete;
  ScreenStage& operator=(const ScreenStage&) = delete;

  engine::Engine& engine() { return *engine_; }
  engine::PixelSize size() const { return size_; }

  // The splash is only ever the first scene; home and gameplay load afresh, for the player of the
  // pictures, and settle. False when the scene did not come up.
  bool Enter(int scene);
  void Run(double seconds);
  // The frame as the player would see it now; nothing when no offscreen renderer can be made.
  std::optional<engine::RgbaImage> Capture();

 private:
  // The profile back to the player of the pictures (an entry may have changed it).
  void ResetPlayer();

  engine::PixelSize size_;
  std::filesystem::path dataFolder_;
  std::unique_ptr<engine::Engine> engine_;
  bool splashShown_ = false;
};

}  // namespace boltbox
