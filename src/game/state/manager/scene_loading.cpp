/*
 * Turns the unlocked level number into an asset name through the remotely configured order, and
 * keeps a randomly picked level in the profile; scene loads pass straight to the engine.
 */
#include "game/state/manager/scene_loading.h"

#include "game/state/helper.h"
#include "game/state/order_level.h"
#include "game/state/user_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace boltbox {

std::string SceneLoading::GetLevelOrder() const {
  const Helper& helper = manager();
  const int level = UserData::LevelUnlocked();
  if (level < 1 || level > helper.MAX_LEVEL) return "";
  const auto order = ParseOrderLevel(helper.remoteConfig->Swap_lv);
  if (!order) {
    engine::LogError("Swap_lv is not a level order ({\"levelOrder\": [{\"levelName\": ...}]}); level " +
                     std::to_string(level) + " has no ordered asset");
    return "";
  }
  const auto index = static_cast<std::size_t>(level - 1);
  // Level numbers start at 1 and the list at 0, so level 3 reads entry 2; a list shorter than the
  // level gives an empty name instead of a read past the end.
  return index < order->levelOrder.size() ? order->levelOrder[index].levelName : "";
}

int SceneLoading::SelectRandomLevel() const {
  const int n = manager().engine().random().Range(15, manager().MAX_LEVEL - 10);
  UserData::LevelRandom(n);
  engine::LogDebug("---> Level random = " + std::to_string(n));
  return n;
}

void SceneLoading::LoadScence(int indexScence) const { manager().engine().LoadScene(indexScence); }

std::string SceneLoading::GetNameScene() { return engine::Engine::current().activeScene().name(); }

}  // namespace boltbox
