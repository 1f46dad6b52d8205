#pragma once
// The remove-ads offer: the remove-ads pack alone, bought through the store. However it closes
// (bought or not), a hard-level notice it pushed back opens then.
#include "platform/engine/component.h"

namespace boltbox {

class PopupRemoveAds : public engine::Component {
 public:
  static inline PopupRemoveAds* instance = nullptr;

  // Buys the remove-ads pack; the popup closes once the store has sold it and adverts are gone.
  void OnTapBuy();
  void OnTapClose();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Close();
};

}  // namespace boltbox
