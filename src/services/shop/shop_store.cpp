/*
 * Takes a purchase from the request to the granted order. Buy files the caller's callback under
 * the product id and asks the store; the answer returns through the listener set in Start to
 * OnPurchaseUpdate, which clears the waiting entry and hands a paid order to Grant. The waiting
 * entries live only in memory, so an update may arrive with no callback, and its order is then
 * granted all the same. Only the component that holds instance sets or clears the listener.
 */
#include "services/shop/shop_store.h"

#include <exception>
#include <utility>

#include "game/state/persistent_instance.h"
#include "game/state/profile_store.h"
#include "game/state/shop_orders.h"
#include "game/state/shop_packs.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/services/store_billing.h"
#include "services/shop/shop_grant.h"
#include "services/shop/store_notice_view.h"

namespace boltbox {
namespace {

constexpr const char* kWho = "shop: ";

}  // namespace

void ShopStore::Awake() { ClaimPersistentInstance(instance, *this); }

void ShopStore::Start() {
  // A duplicate that did not become the instance must not replace the live one's listener.
  if (instance != this) return;
  auto& store = engine::StoreBilling::Of(engine());
  // Set before QueryPurchases, so the orders that query brings up have a receiver. The captured
  // reference is tested on each update, which is then ignored if this component is gone.
  store.SetListener([self = engine::Ref<ShopStore>(this)](const engine::PurchaseUpdate& update) {
    if (self) self->OnPurchaseUpdate(update);
  });
  // Orders the store holds unacknowledged (a kill before the grant, a pending payment since paid).
  store.QueryPurchases();
}

void ShopStore::OnDestroy() {
  // A duplicate being destroyed must leave the live instance and its listener in place.
  if (instance != this) return;
  instance = nullptr;
  if (auto* store = engine().FindSystem<engine::StoreBilling>()) store->SetListener(nullptr);
}

std::string ShopStore::PriceText(int packIndex) const {
  const ShopProduct* product = FindProduct(configShop, packIndex);
  return product ? product->price : std::string();
}

bool ShopStore::IsBuying(int packIndex) const {
  const ShopProduct* product = FindProduct(configShop, packIndex);
  return product && buying_.contains(product->productId);
}

bool ShopStore::Buy(int packIndex, Granted onGranted) {
  const ShopProduct* product = FindProduct(configShop, packIndex);
  if (!product) {
    engine::LogError(std::string(kWho) + "pack " + std::to_string(packIndex) + " is not sold; nothing bought");
    Notice("Purchase failed", "This pack is not on sale. Nothing was charged.");
    return false;
  }
  // A second request for the same product is refused, and the first caller's callback stays the
  // one that is waiting.
  if (buying_.contains(product->productId)) {
    engine::LogInfo(std::string(kWho) + product->productId + " is being bought already");
    return false;
  }
  // Filed before the store is asked, so an answer that comes during the Purchase call already
  // finds its entry.
  buying_.emplace(product->productId, std::move(onGranted));
  engine::StoreBilling::Of(engine()).Purchase(product->productId);
  return true;
}

void ShopStore::OnPurchaseUpdate(const engine::PurchaseUpdate& update) {
  // The callback is taken out and the entry erased before the result is looked at, so every
  // outcome frees the product for another Buy. After a pending payment the callback is gone too:
  // when the order is paid later, the player is told by a notice instead.
  Granted onGranted;
  if (const auto waiting = buying_.find(update.productId); waiting != buying_.end()) {
    onGranted = std::move(waiting->second);
    buying_.erase(waiting);
  }
  switch (update.result) {
    case engine::PurchaseResult::Cancelled:
      Notice("Purchase cancelled", "Nothing was charged.");
      return;
    case engine::PurchaseResult::Failed:
      engine::LogWarning(std::string(kWho) + "the store could not sell " + update.productId + ": " + update.errorCode);
      Notice("Purchase failed", "Nothing was charged. Please try again later.");
      return;
    case engine::PurchaseResult::Pending:
      Notice("Payment pending", "Your pack arrives as soon as the payment is through.");
      return;
    case engine::PurchaseResult::Purchased: break;
  }
  if (!update.order) {
    engine::LogError(std::string(kWho) + "a purchase of " + update.productId + " came without its order; nothing granted");
    return;
  }
  const ShopProduct* product = FindProductById(configShop, update.productId);
  if (!product) {
    // Never acknowledged: a later version that sells it again grants it then.
    engine::LogError(std::string(kWho) + "order " + update.order->orderId + " is for " + update.productId +
                     ", which this shop does not sell; left with the store");
    return;
  }
  Grant(update, product->index, std::move(onGranted));
}

void ShopStore::Grant(const engine::PurchaseUpdate& update, int packIndex, Granted onGranted) {
  const std::string& orderId = update.order->orderId;
  auto& store = engine::StoreBilling::Of(engine());
  // Reached when an order was saved but its acknowledgement never got through. It is acknowledged
  // again without another grant, so the store can stop delivering it.
  if (IsOrderGranted(orderId)) {
    engine::LogInfo(std::string(kWho) + "order " + orderId + " was granted before; nothing more");
    store.Acknowledge(orderId);
    return;
  }
  std::vector<ShopReward> rewards;
  // Stays false if the write throws, so an exception ends in the same branch as a failed save and
  // the order is not acknowledged.
  bool saved = false;
  try {
    // The pack and the order id must be saved as one. The pack alone would be granted again on the
    // next delivery; the id alone would block a pack the player never got.
    saved = profile::WriteTogether([&] {
      rewards = GrantPack(configShop, packIndex);
      RecordGrantedOrder(orderId);
    });
  } catch (const std::exception& error) {
    engine::LogError(std::string(kWho) + "granting order " + orderId + " failed: " + error.what());
  }
  if (!saved) {
    // The store delivers it again at the next start.
    engine::LogError(std::string(kWho) + "order " + orderId + " could not be saved; it stays with the store");
    return;
  }
  store.Acknowledge(orderId);
  // Empty when the order comes from an earlier run or from a payment that was pending.
  if (onGranted)
    onGranted(rewards);
  else
    Notice("Purchase delivered", "Your pack has been added.");
}

void ShopStore::Notice(std::string title, std::string message) const {
  // Logged first because the strings are moved into the view below; the log line also remains when
  // no popup is set.
  engine::LogInfo(std::string(kWho) + title + ": " + message);
  if (!popupStoreNotice) return;
  if (auto* view = popupStoreNotice->GetComponent<StoreNoticeView>()) view->ShowNotice(std::move(title), std::move(message));
}

}  // namespace boltbox
