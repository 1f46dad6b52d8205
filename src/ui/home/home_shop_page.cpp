/*
 * Builds the shop page of the home screen: a rimmed card stretched between the top bar and the tab
 * bar, the scrolling offer list inside it and a title ribbon. PopupShop sits on the card's outer
 * panel, and BuildShopList fills it in before the list is resized through it. Sizes follow the
 * parent through Inset, so the 100 by 100 placements are only starting values.
 */
#include "game/state/config_shop.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/home/home_layout.h"
#include "ui/home/home_view_parts.h"
#include "ui/kit/text_rim.h"
#include "ui/popups/popup_shop.h"
#include "ui/popups/views/popup_views.h"
#include "ui/popups/views/view_kit.h"

namespace boltbox::home_view {
namespace {

using namespace home_layout;

constexpr float kCardTop = kTopBarHeight + 70;  // room for the ribbon over the card
constexpr float kRibbonHeight = 120;
constexpr float kRim = 12;

// Stretched over the parent less these margins.
void Inset(engine::ui::RectTransform& rect, float side, float top, float bottom) {
  rect.setAnchors({0, 0}, {1, 1});
  rect.setPivot({0.5f, 0.5f});
  // With stretched anchors the size delta is relative to the parent, hence negative. Margins of
  // 220 at the top and 364 at the bottom give a height 584 less than the parent's and a centre
  // raised by (364 - 220) / 2 = 72.
  rect.setSizeDelta({-2 * side, -(top + bottom)});
  rect.setAnchoredPosition({0, (bottom - top) / 2});
}

}  // namespace

PopupShop* BuildShopPage(engine::Transform& page, float bannerRoom, const ConfigShop& config) {
  const float bottom = bannerRoom + kTabBarHeight + 24;
  engine::ui::Image* rim = ui_kit::AddPanel(page, "ShopCard", {.size = {100, 100}}, view_kit::kPanelRim, 56);
  Inset(*ui_kit::RectOf(rim->gameObject()), kEdge, kCardTop, bottom);
  engine::ui::Image* face = ui_kit::AddPanel(rim->transform(), "Face", {.size = {100, 100}}, view_kit::kPanelFace, 46);
  Inset(*ui_kit::RectOf(face->gameObject()), kRim, kRim, kRim);

  auto* shop = rim->gameObject().AddComponent<PopupShop>();
  BuildShopList(face->transform(), {.size = {100, 100}}, config, *shop);
  // The list's box is the parent of the scroll content, so it can be found only after
  // BuildShopList has set contentScroll.
  engine::ui::RectTransform* list = ui_kit::RectOf(shop->contentScroll->transform().parent()->gameObject());
  Inset(*list, 8, kRibbonHeight / 2 + 8, 16);

  engine::ui::Image* ribbon = ui_kit::AddPanel(rim->transform(), "Ribbon",
                                               {.position = {0, 0}, .size = {460, kRibbonHeight}, .anchor = {0.5f, 1}},
                                               view_kit::kRibbon, kRibbonHeight / 2);
  ui_kit::RimIfFaint(*view_kit::Label(ribbon->transform(), "Title", {.size = {420, 110}}, "Shop", view_kit::kTitleFontSize,
                                      view_kit::kLightText),
                     view_kit::kRibbon);
  return shop;
}

}  // namespace boltbox::home_view
