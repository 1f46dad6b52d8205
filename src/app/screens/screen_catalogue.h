#pragma once
// Every screen and popup the player can meet, each with the way to bring it up on a ScreenStage:
// the contact sheet pictures them and the tests check them. A new screen or popup joins the game's
// checks by getting one entry here.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace boltbox {

class ScreenStage;

struct ScreenEntry {
  std::string name;   // file-safe: "popup_win"
  std::string title;  // for people: "Win"
  int scene;          // the build index of the scene it lives in
  // Brings the screen up in a freshly entered scene. Returns the popup's root for a popup, the
  // scene's canvas for a plain screen, or null when it cannot be brought up.
  std::function<engine::GameObject*(ScreenStage&)> open;
  bool popup = true;
  double settleSeconds = 1.6;  // from opening until the picture: the opening motions have ended
};

const std::vector<ScreenEntry>& ScreenCatalogue();

}  // namespace boltbox
