/*
 * Keeps granted order ids as one newline-separated text in the profile, searched from the front
 * and extended at the end.
 */
#include "game/state/shop_orders.h"

#include <string>

#include "game/state/profile_store.h"
#include "game/state/service_key.h"

namespace boltbox {

bool IsOrderGranted(std::string_view orderId) {
  if (orderId.empty()) return false;
  const std::string orders = profile::GetString(ServiceKey::shopOrders);
  std::string_view rest = orders;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    // Whole lines are compared, so a stored "A12" does not match "A1"; on the last line end is
    // npos and substr takes the rest.
    if (rest.substr(0, end) == orderId) return true;
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return false;
}

void RecordGrantedOrder(std::string_view orderId) {
  std::string orders = profile::GetString(ServiceKey::shopOrders);
  if (!orders.empty()) orders += '\n';
  orders += orderId;
  profile::SetString(ServiceKey::shopOrders, orders);
}

}  // namespace boltbox
