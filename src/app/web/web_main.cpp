// The game's entry in a browser page. The page has mounted the profile's folder and filled it from
// IndexedDB before main runs; main starts the game and hands its frames to the browser, then
// returns while the game lives on.
#include "app/web/web_game.h"
#include "platform/engine/log.h"

#include <emscripten.h>

#include <memory>
#include <string>

namespace {

constexpr const char* kAssetsFolder = "/assets";
constexpr const char* kDataFolder = "/data";

// Lives for the page's lifetime: the browser's frames reach it after main has returned.
boltbox::WebGame* game = nullptr;

void Frame(void* arg) { static_cast<boltbox::WebGame*>(arg)->Frame(emscripten_get_now() / 1000.0); }

}  // namespace

extern "C" {

// The game's state as JSON for the page; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* boltbox_web_state() {
  static std::string text;
  text = game ? game->StateJson() : "{}";
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE void boltbox_web_autoplay(int on) {
  if (game) game->SetAutoplay(on != 0);
}
}

int main() {
  std::unique_ptr<boltbox::WebGame> started =
      boltbox::WebGame::Start({.assetsFolder = kAssetsFolder, .dataFolder = kDataFolder});
  if (!started) {
    engine::LogError("web: the page's canvas cannot be drawn on");
    return 1;
  }
  game = started.release();
  emscripten_set_main_loop_arg(Frame, game, 0, false);
  return 0;
}
