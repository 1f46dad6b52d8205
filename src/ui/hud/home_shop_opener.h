#pragma once
// Implemented by the home screen's component: opens the home screen's own shop tab on a page. The
// top-bar counters look for it in the home scene instead of going through the game manager.
#include "game/state/status_show_shop.h"

namespace boltbox {

class HomeShopOpener {
 public:
  virtual ~HomeShopOpener() = default;
  virtual void ShowShop(OpenTypeShop typeShow) = 0;
};

}  // namespace boltbox
