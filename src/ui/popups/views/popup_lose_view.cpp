/*
 * Builds the lose window: a title, a clipped strip of loss pictures and texts, the keep-playing
 * and give-up buttons, and a recovery kit hanging below the panel. The popup component is created
 * before its contents, because the page builder writes its pictures, texts and slide target
 * straight into it. The kit builder works the other way, returning its object for the popup to
 * keep. Button taps are bound to the popup last, while the kit's buy tap goes to the kit's own
 * component.
 */
#include <array>
#include <string>

#include "game/gameplay/level_controller.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "services/shop/shop_store.h"
#include "ui/kit/ui_layout.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/popup_lose.h"
#include "ui/popups/popup_lose_tuning.h"
#include "ui/popups/recovery_kit.h"
#include "ui/popups/views/popup_views.h"
#include "ui/popups/views/view_kit.h"

namespace boltbox {
namespace {

using namespace view_kit;

// The panel hangs from its top edge, so the popup's height changes (with or without keep play)
// move only its bottom; the buttons sit on the bottom edge and the pages under the title.
constexpr float kPanelWidth = 900;
constexpr engine::Vec2 kTop{0.5f, 1};
constexpr engine::Vec2 kBottom{0.5f, 0};
// One page of the strip, and also the clip's size, so exactly one page fits in view. The width is
// the distance between pages as well.
constexpr engine::Vec2 kPageSize{820, 380};
constexpr float kPagesY = -385;
constexpr float kPictureY = 58;
constexpr float kPictureSize = 260;
constexpr float kExplanationY = -140;
constexpr float kGiveUpY = 110;
// Measured up from the bottom edge to the button's centre. At 150 high it covers 210 to 360, and
// give up, 140 high at 110, covers 40 to 180, which leaves a gap of 30 between them.
constexpr float kKeepPlayY = 285;
constexpr float kKitY = -40;  // under the panel's bottom edge

// The loss that breaks a win streak keeps this, the scene text, on its first page.
constexpr const char* kStreakExplanation = "Give up now and your win streak is lost!";

// The order here sets each picture's index in animD and its object name: FullRow becomes AnimD0
// and Flame AnimD3.
constexpr std::array<ViewIcon, 4> kLossPictures{ViewIcon::FullRow, ViewIcon::Ice, ViewIcon::Door, ViewIcon::Flame};

// Lays two pages side by side on one strip inside a clip. The first holds the loss pictures and
// their text, the second the streak reminder one page width to the right, so sliding the strip
// left swaps them.
void BuildPages(engine::Transform& panel, PopupLose& popup) {
  engine::GameObject* viewport = ClipArea(
      panel, "Pages", {.position = {0, kPagesY}, .size = kPageSize, .anchor = kTop, .pivot = ui_kit::kCentre});
  engine::GameObject* pages = &ui_kit::AddNode(viewport->transform(), "AllViewD", {.size = kPageSize})->gameObject();
  popup.allViewD = pages;
  // The strip's target for showing the second page: at x = -820 that page, built at +820, lands on
  // 0. The marker is a child of the viewport and not of the strip, so it stays put while the strip
  // moves.
  popup.posLeft =
      &ui_kit::AddNode(viewport->transform(), "PosLeft", {.position = {-kPageSize.x, 0}, .size = {10, 10}})->gameObject();

  const ui_kit::Placement picture{.position = {0, kPictureY}, .size = {kPictureSize, kPictureSize}};
  for (std::size_t i = 0; i < kLossPictures.size(); ++i) {
    engine::ui::Image* image = IconImage(pages->transform(), "AnimD" + std::to_string(i), kLossPictures[i], picture);
    // The loss pictures and the streak picture share one spot, so they all start hidden; otherwise
    // they would be drawn on top of each other.
    image->gameObject().SetActive(false);
    popup.animD.emplace_back(&image->gameObject());
  }
  engine::ui::Image* streak = IconImage(pages->transform(), "ViewAnimStreak", ViewIcon::FlameOut, picture);
  streak->gameObject().SetActive(false);
  popup.viewAnimStreak = &streak->gameObject();
  popup.textD = Label(pages->transform(), "TextD", {.position = {0, kExplanationY}, .size = {kPageSize.x - 20, 80}},
                      kStreakExplanation, kBodyFontSize);
  popup.strD.assign(kLoseTexts.begin(), kLoseTexts.end());

  // The streak loss's second page, brought into view by the first give-up tap.
  IconImage(pages->transform(), "StreakKept", ViewIcon::Flame,
            {.position = {kPageSize.x, kPictureY}, .size = {kPictureSize, kPictureSize}});
  Label(pages->transform(), "TextKeepStreak", {.position = {kPageSize.x, kExplanationY}, .size = {kPageSize.x - 20, 80}},
        "Keep playing to save your streak!", kBodyFontSize);
}

// Builds the purchase offer with three rewards and a buy button, and returns its root switched
// off. Its top edge is tied to the panel's bottom edge, so it follows when the panel's height
// changes.
engine::GameObject* BuildRecoveryKit(engine::Transform& panel) {
  constexpr engine::Vec2 kSize{860, 420};
  auto* kit = ui_kit::AddImage(panel, "RecoverKit",
                               {.position = {0, kKitY}, .size = kSize, .anchor = kBottom, .pivot = kTop}, kPanelRim, 44);
  auto* face = ui_kit::AddPanel(kit->transform(), "Face", {.size = kSize - engine::Vec2{20, 20}}, kWell, 36);
  engine::Transform& inside = face->transform();
  // Half the face's height: (420 - 20) / 2 = 200. Offsets are taken down from the top edge, so the
  // title sits at 155, the rewards at 10 and the buy button at -130.
  const float top = (kSize.y - 20) / 2;
  Label(inside, "Title", {.position = {0, top - 45}, .size = {700, 64}}, "Recovery kit", 54);
  struct Reward {
    ViewIcon icon;
    const char* amount;
  };
  constexpr std::array<Reward, 3> kRewards{{{ViewIcon::Coin, "300"}, {ViewIcon::Hammer, "x1"}, {ViewIcon::ToolBox, "x1"}}};
  auto* recovery = kit->gameObject().AddComponent<RecoveryKit>();
  std::array<engine::ui::Image*, 3> icons{};
  for (std::size_t i = 0; i < kRewards.size(); ++i) {
    // Spreads the three rewards evenly about the middle: -250, 0 and 250.
    const float x = -250.0f + 250.0f * static_cast<float>(i);
    // The picture and its amount grow together when highlighted.
    engine::Transform& reward = ui_kit::AddNode(inside, "Reward", {.position = {x, top - 190}, .size = {200, 200}})->transform();
    icons[i] = IconImage(reward, "Icon", kRewards[i].icon, {.position = {0, 40}, .size = {116, 116}});
    Label(reward, "Amount", {.position = {0, -48}, .size = {200, 48}}, kRewards[i].amount, 42);
    recovery->listRw.emplace_back(&reward.gameObject());
  }
  // These indices follow the order of kRewards, hammer second and tool box third; reordering that
  // table means changing them too.
  recovery->iconHammer = icons[1];
  recovery->iconToolBox = icons[2];
  // The store may not exist yet, in which case the price stays empty and the button reads "Get the
  // kit". The text is read once, while the window is built.
  const std::string price = ShopStore::instance ? ShopStore::instance->PriceText(kRecoveryPackIndex) : std::string();
  const LabelledButton buy = Button(inside, popup_buttons::kBuyKit, price.empty() ? "Get the kit" : "Get it " + price,
                                    {.position = {0, top - 330}, .size = {440, 120}}, ButtonStyle::Primary);
  OnTap(*buy.button, *recovery, &RecoveryKit::OnTapBuy);
  kit->gameObject().SetActive(false);
  return &kit->gameObject();
}

}  // namespace

PopupLose* BuildPopupLose(engine::Transform& canvas) {
  // With the pivot on the top edge, the position gives where that edge sits and not the panel's
  // centre. The panel starts at its taller height, the one with room for keep play.
  Window window = BuildWindow(canvas, "PopupLose", PopupAnimationType::scale,
                              {.position = {0, PopupLose::kPanelY}, .size = {kPanelWidth, PopupLose::kHeightWithKeepPlay},
                               .pivot = kTop});
  engine::Transform& panel = window.panel->transform();
  auto* popup = window.root->AddComponent<PopupLose>();
  popup->mainView = window.panel;

  const Titled title = Ribbon(panel, 640, "Level 1");
  popup->textLevel = title.text;
  engine::ui::Text* caption =
      Label(panel, "Caption", {.position = {0, -140}, .size = {780, 80}, .anchor = kTop, .pivot = ui_kit::kCentre},
            "Level failed!", 60);
  BuildPages(panel, *popup);

  const PricedButton keepPlay = PriceButton(panel, popup_buttons::kKeepPlay, "Keep playing",
                                            {.position = {0, kKeepPlayY}, .size = {700, 150}, .anchor = kBottom, .pivot = ui_kit::kCentre},
                                            ButtonStyle::Primary, kKeepPlayPrice);
  popup->btKeepPLay = keepPlay.button;
  popup->textPriceKeepPlay = keepPlay.price;
  engine::ui::Button* giveUp = Button(panel, popup_buttons::kGiveUp, "Give up",
                                      {.position = {0, kGiveUpY}, .size = {480, 140}, .anchor = kBottom, .pivot = ui_kit::kCentre},
                                      ButtonStyle::Secondary)
                                   .button;
  OnTap(*popup->btKeepPLay, *popup, &PopupLose::OnTapKeepPlay);
  OnTap(*giveUp, *popup, &PopupLose::OnTapGiveUp);
  popup->recoverKit = BuildRecoveryKit(panel);

  // Only the ribbon and the caption are listed as separate parts; the pages and buttons are not.
  window.animation->transformsPartContent = {title.ribbon, &caption->gameObject()};
  return popup;
}

}  // namespace boltbox
