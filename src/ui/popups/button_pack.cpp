/*
 * Shows the store's price on a pack's label and passes taps to its shop. Awake finds the label and
 * button and adds the listener; Start fills in the price.
 */
#include "ui/popups/button_pack.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "services/shop/shop_store.h"
#include "ui/popups/popup_shop.h"

namespace boltbox {

void ButtonPack::Awake() {
  // A label set beforehand wins over the child lookup.
  if (!label && transform().childCount() > 0) label = transform().GetChild(0)->gameObject().GetComponent<engine::ui::Text>();
  btMe = gameObject().GetComponent<engine::ui::Button>();
  if (!btMe) {
    engine::LogError("Shop: pack " + std::to_string(indexProduct) + " has no button");
    return;
  }
  btMe->AddListener([self = engine::Ref<ButtonPack>(this)] {
    if (self) self->OnTap();
  });
}

void ButtonPack::Start() { SetUpUI(); }

void ButtonPack::SetUpUI() {
  if (!label || !ShopStore::instance) return;
  const std::string price = ShopStore::instance->PriceText(indexProduct);
  // No price leaves the label's existing words in place.
  if (!price.empty()) label->setText(price);
}

void ButtonPack::OnTap() {
  if (popupShop)
    popupShop->TakePack(indexProduct);
  else
    engine::LogWarning("Shop: pack " + std::to_string(indexProduct) + " belongs to no shop");
}

}  // namespace boltbox
