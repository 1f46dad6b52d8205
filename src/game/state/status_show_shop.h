#pragma once
// A request to show or hide the shop, and the page it opens on; the payload of ShowShop.
#include <cstdint>

namespace boltbox {

enum class OpenTypeShop : std::int32_t { normal = 0, coin = 1, bundles = 2 };

struct StatusShowShop {
  bool statusShow = false;
  OpenTypeShop typeOpen = OpenTypeShop::normal;
};

}  // namespace boltbox
