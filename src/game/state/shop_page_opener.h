#pragma once
// Implemented by the shop popup's component: scrolls the shop to the page a request asks for.
#include "game/state/status_show_shop.h"

namespace boltbox {

class ShopPageOpener {
 public:
  virtual ~ShopPageOpener() = default;
  virtual void SetPosOpen(OpenTypeShop openType) = 0;
};

}  // namespace boltbox
