/*
 * On start, hands this object's button to the sound controller; without a controller the button
 * simply stays silent.
 */
#include "ui/popups/add_sound_click_for_button.h"

#include "game/audio/sound_controller.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"

namespace boltbox {

void AddSoundClickForButton::Start() {
  if (SoundController::instance)
    SoundController::instance->AddSoundForButton(gameObject().GetComponent<engine::ui::Button>());
}

}  // namespace boltbox
