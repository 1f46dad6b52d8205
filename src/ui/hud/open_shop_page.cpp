#include "ui/hud/open_shop_page.h"

#include "game/state/const_tables.h"
#include "game/state/event_dispatcher.h"
#include "platform/engine/engine.h"
#include "ui/hud/home_shop_opener.h"

namespace boltbox {
namespace {

HomeShopOpener* FindHomeShopOpener(engine::Engine& engine) {
  for (engine::GameObject* root : engine.activeScene().GetRootGameObjects())
    if (auto* opener = root->GetComponentInChildren<HomeShopOpener>()) return opener;
  return nullptr;
}

}  // namespace

void OpenShopPage(engine::Component& sender, OpenTypeShop page) {
  engine::Engine& engine = sender.engine();
  if (engine.activeScene().name() == ConstGame::name_scene_home) {
    // A home scene without its home screen still gets the shop, from the game manager.
    if (HomeShopOpener* home = FindHomeShopOpener(engine)) {
      home->ShowShop(page);
      return;
    }
  }
  PostEvent(&sender, EventID::ShowShop, StatusShowShop{.statusShow = true, .typeOpen = page});
}

}  // namespace boltbox
