/*
 * Lays out the shop as one long scrolling list of cards. FillList carries a running y down from
 * the top: the wide-card functions take the y where their card starts and return the y for the
 * next, and the final value becomes the height of the scrolled content. Each price button gets a
 * ButtonPack that knows its pack index and the PopupShop it belongs to. BuildShopList fills a list
 * under whatever parent it is given, for a PopupShop that already exists, and BuildPopupShop wraps
 * that list in a window.
 */
#include <array>
#include <string>

#include "game/state/shop_packs.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "ui/kit/taps_in_view.h"
#include "ui/kit/text_rim.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/button_pack.h"
#include "ui/popups/popup_shop.h"
#include "ui/popups/views/popup_views.h"
#include "ui/popups/views/reward_art.h"
#include "ui/popups/views/view_kit.h"

namespace boltbox {
namespace {

using namespace view_kit;

constexpr float kListWidth = 1000;
constexpr float kCardWidth = 960;
constexpr float kSectionHeader = 90;
constexpr float kCardGap = 20;
constexpr engine::Vec2 kPriceSize{270, 120};
constexpr engine::Vec2 kCoinCardSize{300, 400};
constexpr engine::Color kCardFace{1, 0.98f, 0.94f, 1};
constexpr engine::Color kBestRibbon{0.98f, 0.62f, 0.20f, 1};
constexpr engine::Color kHeaderInk{0.33f, 0.22f, 0.52f, 1};

constexpr std::array<const char*, 3> kBundleNames{"Starter bundle", "Handy bundle", "Mega bundle"};

// Here y counts downwards from the top of the list and marks the item's top edge, not its centre.
// An item at y = 20 with a height of 220 covers 20 to 240.
ui_kit::Placement Top(float y, engine::Vec2 size, float x = 0) {
  return {.position = {x, -y}, .size = size, .anchor = {0.5f, 1}, .pivot = engine::Vec2{0.5f, 1}};
}

// A card: the plum rim and a light face; returns the face, its children placed from its centre.
engine::Transform& Card(engine::Transform& list, std::string_view name, float y, engine::Vec2 size, float x = 0) {
  // The face is 16 smaller than the rim in both directions, so 8 of the rim shows all round.
  // Positions on a card are relative to the face's centre, which is also the rim's.
  engine::ui::Image* rim = ui_kit::AddPanel(list, name, Top(y, size, x), kPanelRim, 40);
  return ui_kit::AddPanel(rim->transform(), "Face", {.size = size - engine::Vec2{16, 16}}, kCardFace, 34)->transform();
}

// The text box is 70 high and starts 10 down, which centres it in the 90 that FillList sets aside
// for a header.
void Header(engine::Transform& list, std::string_view name, float y, std::string text) {
  Label(list, name, Top(y + 10, {kCardWidth, kSectionHeader - 20}), std::move(text), 56, kHeaderInk);
}

// The pack's buy button, its label the price the store asks (filled in by ButtonPack).
ButtonPack* PriceButton(engine::Transform& parent, PopupShop& shop, int packIndex, const ui_kit::Placement& placement) {
  const LabelledButton made = Button(parent, "btPack" + std::to_string(packIndex), "...", placement, ButtonStyle::Primary);
  auto* pack = made.button->gameObject().AddComponent<ButtonPack>();
  pack->popupShop = &shop;
  // The index ties the button to its product, so it has to agree with the numbering in
  // shop_packs.h. The "..." stays on the label until the price is filled in.
  pack->indexProduct = packIndex;
  pack->label = made.label;
  return pack;
}

// A picture with its amount under it ("x2", "500", "3h").
void Item(engine::Transform& parent, ViewIcon icon, std::string amount, engine::Vec2 at, float size = 96) {
  IconImage(parent, "Item", icon, {.position = at, .size = {size, size}});
  // The amount's centre is 26 below the picture's bottom edge. For a picture of 84 that is 42 + 26
  // = 68 below the picture's centre, and the 46-high box starts 3 under the picture.
  Label(parent, "Amount", {.position = {at.x, at.y - size / 2 - 26}, .size = {150, 46}}, std::move(amount), 40);
}

ViewIcon IconOf(TypePowerUp type) {
  switch (type) {
    case TypePowerUp::Hole: return ViewIcon::Hole;
    case TypePowerUp::Hammer: return ViewIcon::Hammer;
    case TypePowerUp::ToolBox: return ViewIcon::ToolBox;
  }
  // Reached when the value matches none of the cases above, so an unlisted power-up still gets a
  // picture.
  return ViewIcon::Gift;
}

// The contents of a bundle in a row from `left`: coins, each power-up, then the hours of hearts.
void Contents(engine::Transform& face, float left, float y, int coins, const std::vector<PowerUpShop>& powerUps, int hours) {
  // x advances only past items that are drawn, so a zero amount of coins leaves no hole. From left
  // = -370, coins, two power-ups and hearts land at -370, -246, -122 and 2. The row does not wrap,
  // and each further item moves it towards the price button.
  float x = left;
  constexpr float kStep = 124;
  if (coins > 0) {
    Item(face, ViewIcon::CoinPile, std::to_string(coins), {x, y});
    x += kStep;
  }
  for (const PowerUpShop& p : powerUps) {
    Item(face, IconOf(p.type), "x" + std::to_string(p.amount), {x, y}, 84);
    x += kStep;
  }
  if (hours > 0) Item(face, ViewIcon::HeartFull, std::to_string(hours) + "h", {x, y}, 84);
}

float FreeCoinsCard(engine::Transform& list, PopupShop& shop, float y) {
  constexpr engine::Vec2 kSize{kCardWidth, 220};
  engine::Transform& face = Card(list, "CardFreeCoins", y, kSize);
  IconImage(face, "Coins", ViewIcon::CoinPile, {.position = {-350, 0}, .size = {150, 150}});
  Label(face, "Title", {.position = {-60, 40}, .size = {420, 64}}, "Free coins", 54, kInk, engine::ui::TextAlign::Left);
  Label(face, "What", {.position = {-60, -30}, .size = {420, 50}}, "+" + std::to_string(PopupShop::kVideoCoins) + " for a video",
        40, kInk, engine::ui::TextAlign::Left);
  const LabelledButton watch = Button(face, "btWatchVideo", "Watch", {.position = {300, 0}, .size = kPriceSize}, ButtonStyle::Video,
                                      ViewIcon::Video);
  OnTap(*watch.button, shop, &PopupShop::OnTapWatchVideo);
  return y + kSize.y + kCardGap;
}

float RemoveAdsCard(engine::Transform& list, PopupShop& shop, float y) {
  constexpr engine::Vec2 kSize{kCardWidth, 220};
  engine::Transform& face = Card(list, "CardRemoveAds", y, kSize);
  IconImage(face, "NoAds", ViewIcon::NoAds, {.position = {-350, 0}, .size = {150, 150}});
  Label(face, "Title", {.position = {-60, 40}, .size = {420, 64}}, "Remove ads", 54, kInk, engine::ui::TextAlign::Left);
  Label(face, "What", {.position = {-60, -30}, .size = {420, 50}}, "No banners, no breaks", 40, kInk, engine::ui::TextAlign::Left);
  PriceButton(face, shop, kRemoveAdsPackIndex, {.position = {300, 0}, .size = kPriceSize});
  return y + kSize.y + kCardGap;
}

float NoAdsBundleCard(engine::Transform& list, PopupShop& shop, const ConfigShop& config, float y) {
  constexpr engine::Vec2 kSize{kCardWidth, 300};
  engine::Transform& face = Card(list, "CardNoAdsBundle", y, kSize);
  Label(face, "Title", {.position = {-130, 100}, .size = {600, 64}}, "No-ads bundle", 54, kInk, engine::ui::TextAlign::Left);
  IconImage(face, "NoAds", ViewIcon::NoAds, {.position = {-370, 10}, .size = {110, 110}});
  // Zero hours keeps the hearts out of this row. It starts at -250 to clear the no-ads picture
  // centred at -370.
  Contents(face, -250, 10, config.dataNoAds.coin, config.dataNoAds.listPowerUp, 0);
  PriceButton(face, shop, kNoAdsBundleIndex, {.position = {320, -60}, .size = kPriceSize});
  return y + kSize.y + kCardGap;
}

float BundleCard(engine::Transform& list, PopupShop& shop, const DataBundlesPack& bundle, std::size_t i, float y) {
  constexpr engine::Vec2 kSize{kCardWidth, 290};
  engine::Transform& face = Card(list, "CardBundle" + std::to_string(i + 1), y, kSize);
  Label(face, "Title", {.position = {-130, 95}, .size = {600, 64}}, i < kBundleNames.size() ? kBundleNames[i] : "Bundle", 54, kInk,
        engine::ui::TextAlign::Left);
  Contents(face, -370, 0, bundle.coin, bundle.listPowerUp, bundle.hour);
  // The pack index follows the bundle's place in the config, so reordering dataBundles changes
  // which product a card sells. The name above is chosen by the same place, with "Bundle" for
  // entries past the end of kBundleNames.
  PriceButton(face, shop, kFirstBundleIndex + static_cast<int>(i), {.position = {320, -65}, .size = kPriceSize});
  return y + kSize.y + kCardGap / 2;
}

// A coin pack: a bigger heap of coins for a bigger pack, the amount, the price.
void CoinCard(engine::Transform& list, PopupShop& shop, const DataCoinPack& pack, std::size_t i, float y, float x) {
  engine::Transform& face = Card(list, "CardCoin" + std::to_string(i + 1), y, kCoinCardSize, x);
  const int piles = static_cast<int>(i) + 1;
  const float pile = 92 + 8 * static_cast<float>(i);
  // Piles in a heap: a bottom row, and from the fourth pack on one on top.
  const int bottom = std::min(piles, 3);
  // Piles are spread evenly around the centre and overlap, each 0.62 of a pile's width from the
  // next. For i = 3 a pile is 92 + 24 = 116 wide, so three sit at about -72, 0 and 72.
  for (int p = 0; p < bottom; ++p) {
    const float px = (static_cast<float>(p) - static_cast<float>(bottom - 1) / 2) * pile * 0.62f;
    IconImage(face, "Pile", ViewIcon::CoinPile, {.position = {px, 62}, .size = {pile, pile}});
  }
  // Whatever exceeds three goes in a second row, centred in the same way and raised by 0.36 of a
  // pile. The fourth pack has one on top, the fifth two.
  for (int p = 0; p < piles - bottom; ++p) {
    const float px = (static_cast<float>(p) - static_cast<float>(piles - bottom - 1) / 2) * pile * 0.62f;
    IconImage(face, "Pile", ViewIcon::CoinPile, {.position = {px, 62 + pile * 0.36f}, .size = {pile, pile}});
  }
  Label(face, "Amount", {.position = {0, -40}, .size = {270, 64}}, std::to_string(pack.coin), 56, kInk);
  PriceButton(face, shop, kFirstCoinPackIndex + static_cast<int>(i), {.position = {0, -125}, .size = {260, 130}});
  // The ribbon goes to the fourth pack by its place in the config, not by comparing prices. It is
  // centred 2 below the card's top edge and so straddles it.
  if (i + 1 == 4) {
    engine::ui::Image* ribbon = ui_kit::AddPanel(face, "Best", {.position = {0, kCoinCardSize.y / 2 - 2}, .size = {210, 56}}, kBestRibbon, 28);
    ui_kit::RimIfFaint(*Label(ribbon->transform(), "Text", {.size = {200, 50}}, "Best value", 34, kLightText), kBestRibbon);
  }
}

// The whole list, from its top; returns its height.
float FillList(engine::Transform& list, PopupShop& shop, const ConfigShop& config) {
  float y = 20;
  y = FreeCoinsCard(list, shop, y);
  y = RemoveAdsCard(list, shop, y);
  y = NoAdsBundleCard(list, shop, config, y);
  // The running y is dropped here for a fixed start. The three cards above take 20 to 800, so
  // kBundlesY has to be at least 800 to stay clear of them, and more if one of them grows.
  y = PopupShop::kBundlesY;
  Header(list, "HeaderBundles", y, "Bundles");
  y += kSectionHeader;
  for (std::size_t i = 0; i < config.dataBundles.size(); ++i) y = BundleCard(list, shop, config.dataBundles[i], i, y);
  // Coins start at kCoinY unless the bundles already reach further down, in which case the section
  // moves below them.
  y = std::max(y, PopupShop::kCoinY);
  Header(list, "HeaderCoins", y, "Coins");
  y += kSectionHeader;
  constexpr int kPerRow = 3;
  const float step = kCoinCardSize.x + 30;
  for (std::size_t i = 0; i < config.dataCoin.size(); ++i) {
    const int row = static_cast<int>(i) / kPerRow, column = static_cast<int>(i) % kPerRow;
    // Counts the cards in this row so that a short last row is centred. A full row sits at -330, 0
    // and 330, while with five packs the second row holds two, at -165 and 165.
    const int inRow = std::min<int>(kPerRow, static_cast<int>(config.dataCoin.size()) - row * kPerRow);
    const float x = (static_cast<float>(column) - static_cast<float>(inRow - 1) / 2) * step;
    CoinCard(list, shop, config.dataCoin[i], i, y + static_cast<float>(row) * (kCoinCardSize.y + kCardGap), x);
  }
  // Division rounded up: five packs give (5 + 2) / 3 = 2 rows, and an empty list gives 0.
  const int rows = (static_cast<int>(config.dataCoin.size()) + kPerRow - 1) / kPerRow;
  return y + static_cast<float>(rows) * (kCoinCardSize.y + kCardGap) + 20;
}

}  // namespace

PopupShop& BuildShopList(engine::Transform& parent, const ui_kit::Placement& viewport, const ConfigShop& config, PopupShop& shop) {
  shop.configShop = config;
  shop.loadSprite = reward_art::PowerUpPictures();
  engine::ui::Image* view = ui_kit::AddImage(parent, "ShopList", viewport, {0, 0, 0, 0});
  auto* scroll = view->gameObject().AddComponent<engine::ui::ScrollView>();
  view->gameObject().AddComponent<TapsWhileInView>();
  // The height of 100 is provisional, since the real one is known only after FillList has run.
  // Anchor and pivot are both at the top, so the later resize extends the content downwards and
  // leaves the cards where they are.
  engine::ui::RectTransform* content =
      ui_kit::AddNode(view->transform(), "Content", {.size = {kListWidth, 100}, .anchor = {0.5f, 1}, .pivot = engine::Vec2{0.5f, 1}});
  const float height = FillList(content->transform(), shop, config);
  content->setSizeDelta({kListWidth, height});
  scroll->setContent(content);
  shop.contentScroll = content;
  return shop;
}

PopupShop* BuildPopupShop(engine::Transform& canvas, const ConfigShop& config) {
  constexpr engine::Vec2 kPanel{1040, 1560};
  Window window = BuildWindow(canvas, "PopupShop", PopupAnimationType::scale, {.size = kPanel});
  engine::Transform& panel = window.panel->transform();
  auto* shop = window.root->AddComponent<PopupShop>();
  const Titled title = Ribbon(panel, 520, "Shop");
  OnTapClose(*CloseButton(panel), *window.animation);
  // The viewport is 1380 high and centred 40 below the middle of the panel, which leaves 130 above
  // it for the ribbon and 50 below.
  BuildShopList(panel, {.position = {0, -40}, .size = {kListWidth, kPanel.y - 180}}, config, *shop);
  window.animation->transformsPartContent = {title.ribbon};
  return shop;
}

}  // namespace boltbox
