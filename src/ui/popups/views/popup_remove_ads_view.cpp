/*
 * Builds the popup that offers to remove adverts: a window on the canvas with a ribbon, a picture,
 * two lines of text and a buy button. The PopupRemoveAds component on the window's root receives
 * both taps, closing and buying, and is what the caller gets back.
 */
#include <string>

#include "game/state/shop_packs.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "services/shop/shop_store.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/popup_remove_ads.h"
#include "ui/popups/views/popup_views.h"
#include "ui/popups/views/view_kit.h"

namespace boltbox {

using namespace view_kit;

PopupRemoveAds* BuildPopupRemoveAds(engine::Transform& canvas) {
  constexpr engine::Vec2 kPanel{860, 900};
  Window window = BuildWindow(canvas, "PopupRemoveAds", PopupAnimationType::scale, {.size = kPanel});
  engine::Transform& panel = window.panel->transform();
  auto* popup = window.root->AddComponent<PopupRemoveAds>();
  const Titled title = Ribbon(panel, 560, "No more ads");
  engine::ui::Button* close = CloseButton(panel);
  OnTap(*close, *popup, &PopupRemoveAds::OnTapClose);

  engine::GameObject* picture = &IconImage(panel, "NoAds", ViewIcon::NoAds, {.position = {0, 160}, .size = {300, 300}})->gameObject();
  Label(panel, "Caption", {.position = {0, -60}, .size = {760, 70}}, "Play without adverts", 56);
  Label(panel, "What", {.position = {0, -135}, .size = {760, 56}}, "No banners, no breaks between levels", 40);
  // The price is read once, while the popup is being built. With no store instance, or with an
  // empty price text, the button falls back to the word "Buy".
  const std::string price = ShopStore::instance ? ShopStore::instance->PriceText(kRemoveAdsPackIndex) : std::string();
  const LabelledButton buy =
      Button(panel, popup_buttons::kBuy, price.empty() ? "Buy" : price, {.position = {0, -290}, .size = {480, 150}}, ButtonStyle::Action);
  OnTap(*buy.button, *popup, &PopupRemoveAds::OnTapBuy);

  window.animation->transformsPartContent = {title.ribbon, picture};
  return popup;
}

}  // namespace boltbox
