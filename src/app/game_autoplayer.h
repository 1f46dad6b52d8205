#pragma once
// The built-in player for whole-game headless runs: it taps the home screen's play button, plays
// each level with the board's built-in player, and answers the gameplay popups through their
// buttons the way a player would — the win popup's plain claim, a free power-up's gift, a lost
// level given up for a heart (or carried on with keep play, on the level it was told to lose
// once); the game manager's settings and rating popups it closes. Every tap goes through the pointer, at the button's place on the screen. Called between
// frames.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/object.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace boltbox {

class Autoplayer;
class LevelController;

struct GameAutoplayerOptions {
  // This level is lost on purpose at its first attempt and carried on with keep play; 0: none.
  int loseLevel = 0;
};

class GameAutoplayer {
 public:
  static constexpr double kTapInterval = 0.25;  // game seconds between two taps on the interface

  GameAutoplayer(engine::Engine& engine, GameAutoplayerOptions options);
  ~GameAutoplayer();
  GameAutoplayer(const GameAutoplayer&) = delete;
  GameAutoplayer& operator=(const GameAutoplayer&) = delete;

  void Step();

  int keepPlays() const { return keepPlays_; }
  int giveUps() const { return giveUps_; }

 private:
  void StepGameplay();
  bool AnswerManagerPopup();
  bool AnswerPopup();
  bool AnswerHomePopup(engine::GameObject& root);
  void PlayBoard();
  // Taps the named button under root when it can take the tap; true when it did.
  bool TapButton(engine::Transform& root, std::string_view name);

  engine::Engine& engine_;
  GameAutoplayerOptions options_;
  std::unique_ptr<Autoplayer> board_;
  engine::Ref<LevelController> boardLevel_;
  double lastTap_ = -1e9;
  bool lostOnPurpose_ = false;
  int keepPlays_ = 0;
  int giveUps_ = 0;
};

}  // namespace boltbox
