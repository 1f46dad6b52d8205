#pragma once
// A tap on a top-bar counter opens the shop on one page: in the home scene the home screen shows
// its shop tab; elsewhere the game manager's shop popup opens through the bus (ShowShop).
#include "game/state/status_show_shop.h"

namespace engine {
class Component;
}

namespace boltbox {

void OpenShopPage(engine::Component& sender, OpenTypeShop page);

}  // namespace boltbox
