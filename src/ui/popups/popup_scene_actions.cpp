/*
 * Looks up Helper::instance on each call, so the same popup code works with or without a game
 * manager.
 */
#include "ui/popups/popup_scene_actions.h"

#include <string>

#include "game/state/helper.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace boltbox {

void LoadSceneThroughManager(engine::Component& from, int buildIndex) {
  if (Helper::instance)
    Helper::instance->LoadScence(buildIndex);
  else
    from.engine().LoadScene(buildIndex);
}

// There is no fallback here: without a manager only the warning is produced.
void UpdateHeartTimer(std::string_view who) {
  if (Helper::instance)
    Helper::instance->UpdateHeart();
  else
    engine::LogWarning(std::string(who) + ": no game manager, the heart timer is not updated");
}

}  // namespace boltbox
