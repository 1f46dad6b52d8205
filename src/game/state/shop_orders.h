#pragma once
// The store orders the game has granted, kept in the profile ("shopOrders", one order id a line),
// so an order the store delivers again is never granted twice.
#include <string_view>

namespace boltbox {

bool IsOrderGranted(std::string_view orderId);
// Write it in the same profile write as the grant (profile::WriteTogether).
void RecordGrantedOrder(std::string_view orderId);

}  // namespace boltbox
