#pragma once
// The shop's till: every paid pack goes through a store purchase before it is granted. One for the
// whole run, kept across scenes.
//
// A purchase is granted once per store order: the order id is recorded in the profile in the same
// write as the grant, and the order is acknowledged to the store only after that write. So an order
// confirmed while the game was killed (the store delivers it again at the next start) is granted
// then, and an order delivered twice grants nothing the second time. A declined or failed purchase
// grants nothing and says so in a notice; a pending one waits for the store.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/state/config_shop.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "services/shop/shop_reward.h"

namespace engine {
class GameObject;
struct PurchaseUpdate;
}  // namespace engine

namespace boltbox {

class ShopStore : public engine::Component {
 public:
  static inline ShopStore* instance = nullptr;
  using Granted = std::function<void(const std::vector<ShopReward>&)>;

  ConfigShop configShop;
  engine::Ref<engine::GameObject> popupStoreNotice;  // carries a StoreNoticeView

  // Asks the store for the pack's product; onGranted runs when its order has been granted (in this
  // run). False, with a notice, when the pack has no product; false when it is already being bought.
  bool Buy(int packIndex, Granted onGranted);
  bool IsBuying(int packIndex) const;
  // The pack's price as the store shows it; empty for a pack that is not sold.
  std::string PriceText(int packIndex) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnPurchaseUpdate(const engine::PurchaseUpdate& update);
  void Grant(const engine::PurchaseUpdate& update, int packIndex, Granted onGranted);
  void Notice(std::string title, std::string message) const;

  std::map<std::string, Granted> buying_;  // by product id: the purchases this run is waiting for
};

}  // namespace boltbox
