/*
 * Sets up an engine so that the game's scenes can run with no display or sound device. It
 * registers the scenes but loads none.
 */
#include "app/startup/headless_game.h"

#include <memory>

#include "app/scenes/game_scenes.h"
#include "game/audio/sound_controller.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/services/service_stand_ins.h"
#include "platform/ui/ui_pointer_bridge.h"

namespace boltbox {

void PrepareHeadlessGame(engine::Engine& engine, const std::filesystem::path& dataFolder, engine::PixelSize screen,
                         std::optional<std::vector<std::shared_ptr<const AudioClip>>> clips) {
  engine::ConfigureServiceStandIns(engine, dataFolder);
  engine::Screen::Of(engine).setSize(screen);
  // The returned references are not needed: these calls make sure the pointer and its bridge exist
  // before a scene is loaded.
  engine::Input::Of(engine);
  engine::ui::UiPointerBridge::Of(engine);
  SoundController::Create(std::make_shared<engine::SilentAudioBackend>(), std::move(clips));
  RegisterGameScenes(engine);
}

}  // namespace boltbox
