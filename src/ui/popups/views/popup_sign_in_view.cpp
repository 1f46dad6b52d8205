/*
 * Builds the daily reward popup: a grid of day cards three to a row, one wide card for the bonus
 * day, and two claim buttons. BuildCell creates every picture, label and overlay a card may need
 * and hands them to its DailyRewardCell, which starts with blank amounts and with the claimed and
 * missed overlays off. BuildPopupSignIn collects the cells in day order for the PopupSignIn, and
 * passes the ribbon and the cards to the window's animation. Recover taps go to the cell they
 * belong to, claim taps to the popup.
 */
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/kit/ui_layout.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/daily_reward_cell.h"
#include "ui/popups/popup_sign_in.h"
#include "ui/popups/views/disabled_look.h"
#include "ui/popups/views/idle_motion.h"
#include "ui/popups/views/popup_views.h"
#include "ui/popups/views/reward_art.h"
#include "ui/popups/views/view_kit.h"

namespace boltbox {
namespace {

using namespace view_kit;

constexpr engine::Vec2 kPanelSize{980, 1300};
constexpr float kPanelY = -20;
constexpr engine::Vec2 kCellSize{280, 300};
constexpr engine::Vec2 kBonusCellSize{900, 260};
constexpr float kCellGap = 30;
constexpr float kFirstRowY = 390;
constexpr float kRowStep = kCellSize.y + 34;
// Works down from the first row: 390 - 334 is the second row's centre, then half a cell, a gap of
// 34 and half the bonus card give -258. The bonus card thus ends at -388, and the claim buttons,
// whose top is at -434, stay 46 below it. Changing a cell height moves this card but not
// kButtonsY.
constexpr float kBonusY = kFirstRowY - kRowStep - kCellSize.y / 2 - 34 - kBonusCellSize.y / 2;
constexpr float kButtonsY = -509;
constexpr engine::Vec2 kButtonSize{420, 150};

constexpr float kCardRadius = 40;
// The face is inset by this much on each side and its corner radius is reduced by the same amount,
// 40 to 34, so the rim keeps an even width round the corners.
constexpr float kCardRimWidth = 6;
constexpr engine::Color kCardRim{0.60f, 0.50f, 0.80f, 1};
constexpr engine::Color kBonusRim{0.86f, 0.52f, 0.14f, 1};  // the seventh day's prize
constexpr engine::Color kCardShadow{0.16f, 0.10f, 0.26f, 0.28f};
constexpr engine::Color kDayFace{0.95f, 0.92f, 0.99f, 1};
constexpr engine::Color kTodayFace{1.0f, 0.83f, 0.36f, 1};
constexpr engine::Color kClaimedVeil{1, 1, 1, 0.55f};
constexpr engine::Color kMissedVeil{0.26f, 0.19f, 0.36f, 0.14f};
constexpr float kIconSize = reward_art::kIconPixels;
constexpr float kDayFontSize = 44;
constexpr float kAmountFontSize = 54;

// A reward group: its picture and, under it or beside it, the amount; the amount's parent is the group.
struct Group {
  engine::ui::Image* icon = nullptr;
  engine::ui::Text* amount = nullptr;
};

// Makes a picture with a blank amount label. With `beside` set the picture goes 70 left of the
// group's centre and the amount to its right; otherwise the amount goes underneath.
Group BuildGroup(engine::Transform& card, std::string_view name, ViewIcon icon, engine::Vec2 at, bool beside) {
  engine::Transform& group = ui_kit::AddNode(card, name, {.position = at, .size = {360, 200}})->transform();
  Group made;
  made.icon = IconImage(group, "Image" + std::string(name), icon,
                        {.position = beside ? engine::Vec2{-70, 0} : engine::Vec2{0, 12}, .size = {kIconSize, kIconSize}});
  made.amount = beside ? Label(group, "Text" + std::string(name), {.position = {75, 0}, .size = {150, 80}}, "", 64, kInk,
                               engine::ui::TextAlign::Left)
                       : Label(group, "Text" + std::string(name), {.position = {0, -88}, .size = {kCellSize.x - 30, 64}},
                               "", kAmountFontSize);
  return made;
}

// Leaves the motion's kind at its default and sets only its duration, unlike Twinkle, which sets
// both.
engine::GameObject* Glow(engine::Transform& card, std::string_view name, engine::Vec2 at, float size) {
  auto* rays = IconImage(card, name, ViewIcon::Rays, {.position = at, .size = {size, size}});
  rays->gameObject().AddComponent<IdleMotion>()->seconds = 10;
  return &rays->gameObject();
}

engine::GameObject* Twinkle(engine::Transform& card, std::string_view name, engine::Vec2 at) {
  auto* sparkle = IconImage(card, name, ViewIcon::Sparkle, {.position = at, .size = {64, 64}});
  auto* motion = sparkle->gameObject().AddComponent<IdleMotion>();
  motion->kind = IdleMotion::Kind::Twinkle;
  motion->seconds = 1.6f;
  return &sparkle->gameObject();
}

// One day's card. Days 1 to 6 show one reward in the middle; the seventh shows its power-up and
// its coins side by side, each with a glow of its own.
DailyRewardCell* BuildCell(engine::Transform& panel, int day, engine::Vec2 at) {
  const bool bonus = day == DailyRewardCell::kBonusDay;
  const engine::Vec2 size = bonus ? kBonusCellSize : kCellSize;
  // `day` counts from zero, while the names and the visible label count from one.
  const std::string number = std::to_string(day + 1);
  engine::GameObject& root = ui_kit::AddNode(panel, "Day" + number, {.position = at, .size = size})->gameObject();
  engine::Transform& card = root.transform();
  auto* cell = root.AddComponent<DailyRewardCell>();
  cell->defaultBG = kDayFace;
  cell->currentCurrentBG = kTodayFace;
  cell->coinSprite = ViewIcons::Of(engine::Engine::current()).Get(ViewIcon::CoinPile, reward_art::kIconPixels);
  cell->loadSprite = reward_art::PowerUpPictures();

  // Shadow, rim and face are added from back to front, and the pictures, labels and overlays come
  // after them. Keep that order, or a panel may cover what belongs on top of it.
  ui_kit::AddPanel(card, "Shadow", {.position = {0, -10}, .size = size}, kCardShadow, kCardRadius);
  ui_kit::AddPanel(card, "Rim", {.size = size}, bonus ? kBonusRim : kCardRim, kCardRadius);
  cell->imageBG = ui_kit::AddPanel(card, "BG", {.size = size - engine::Vec2{2, 2} * kCardRimWidth}, kDayFace,
                                   kCardRadius - kCardRimWidth);

  // On an ordinary day both groups are built at the card's centre, one over the other, so only one
  // of them can usefully be visible. On the bonus day they stand 220 either side.
  const engine::Vec2 powerUpAt = bonus ? engine::Vec2{-220, -12} : engine::Vec2{};
  const engine::Vec2 coinAt = bonus ? engine::Vec2{220, -12} : engine::Vec2{};
  // Repeats the picture offset used in BuildGroup, because the glow and sparkle are children of
  // the card and not of the group. Both places have to change together. For the bonus power-up the
  // glow's centre is -220 - 70 = -290.
  const engine::Vec2 iconOffset = bonus ? engine::Vec2{-70, 0} : engine::Vec2{0, 12};
  // The second glow and sparkle exist only on the bonus card. On other days fxLight1 and fxBlick1
  // are not set here, so code using them has to allow for that.
  if (bonus) {
    cell->fxLight1 = Glow(card, "FxLight1", powerUpAt + iconOffset, 220);
    cell->fxBlick1 = Twinkle(card, "FxBlick1", powerUpAt + iconOffset + engine::Vec2{52, 48});
  }
  cell->fxLight = Glow(card, "FxLight", coinAt + iconOffset, 220);
  cell->textDay = Label(card, "TextDay", {.position = {0, size.y / 2 - 40}, .size = {size.x - 40, 56}}, "Day " + number,
                        kDayFontSize);
  const Group powerUp = BuildGroup(card, "PowerUp", ViewIcon::Hammer, powerUpAt, bonus);
  const Group coin = BuildGroup(card, "Coin", ViewIcon::CoinPile, coinAt, bonus);
  cell->imagePowerUp = powerUp.icon;
  cell->textPowerUp = powerUp.amount;
  cell->imageCoin = coin.icon;
  cell->textCoinTotal = coin.amount;
  cell->fxBlick = Twinkle(card, "FxBlick", coinAt + iconOffset + engine::Vec2{56, 52});

  engine::GameObject& claimed = ui_kit::AddNode(card, "Claimed" + number, {.size = size})->gameObject();
  ui_kit::AddPanel(claimed.transform(), "Veil", {.size = size - engine::Vec2{2, 2} * kCardRimWidth}, kClaimedVeil,
                   kCardRadius - kCardRimWidth);
  IconImage(claimed.transform(), "Tick", ViewIcon::Tick, {.position = {0, bonus ? -12.0f : -6.0f}, .size = {130, 130}});
  // The overlay is finished while active and then switched off; the cell receives the whole node,
  // so veil and tick show and hide together.
  claimed.SetActive(false);
  cell->goCheckerClaimed = &claimed;

  engine::GameObject& recover = ui_kit::AddNode(card, "Missed" + number, {.size = size})->gameObject();
  ui_kit::AddPanel(recover.transform(), "Veil", {.size = size - engine::Vec2{2, 2} * kCardRimWidth}, kMissedVeil,
                   kCardRadius - kCardRimWidth);
  // The day number keeps the button's name distinct on each card. On an ordinary card the button
  // lies over the amount line near the bottom, and on the bonus card between the two rewards.
  const std::string buttonName = std::string(popup_buttons::kRecover) + number;
  engine::ui::Button* recoverButton =
      Button(recover.transform(), buttonName, "Recover",
             {.position = {0, bonus ? -12.0f : -96.0f}, .size = {bonus ? 230.0f : 240.0f, 92}}, ButtonStyle::Video,
             ViewIcon::Video)
          .button;
  OnTap(*recoverButton, *cell, &DailyRewardCell::OnRecoverTapped);
  recover.SetActive(false);
  cell->goButtonRecover = &recover;
  return cell;
}

}  // namespace

PopupSignIn* BuildPopupSignIn(engine::Transform& canvas) {
  Window window = BuildWindow(canvas, "PopupSignIn", PopupAnimationType::scale, {.position = {0, kPanelY}, .size = kPanelSize});
  engine::Transform& panel = window.panel->transform();
  auto* popup = window.root->AddComponent<PopupSignIn>();
  popup->loadSprite = reward_art::PowerUpPictures();

  const Titled title = Ribbon(panel, 620, "Daily Reward");
  OnTapClose(*CloseButton(panel), *window.animation);

  std::vector<engine::Ref<engine::GameObject>> parts{title.ribbon};
  const float column = kCellSize.x + kCellGap;
  for (int day = 0; day < DailyRewardCell::kBonusDay; ++day) {
    // Column and row come from the day: day 4 gives column 4 % 3 - 1 = 0 and row 1, so it is
    // centred at y = 390 - 334 = 56. Three cells with their gaps are 900 wide, the same as the
    // bonus card.
    const engine::Vec2 at{(day % 3 - 1) * column, kFirstRowY - (day / 3) * kRowStep};
    DailyRewardCell* cell = BuildCell(panel, day, at);
    popup->dailyRewardItems.emplace_back(cell);
    parts.emplace_back(&cell->gameObject());
  }
  // Built after the loop so that the bonus cell comes last and a cell's position in
  // dailyRewardItems equals its day index.
  DailyRewardCell* bonus = BuildCell(panel, DailyRewardCell::kBonusDay, {0, kBonusY});
  popup->dailyRewardItems.emplace_back(bonus);
  parts.emplace_back(&bonus->gameObject());

  const float buttonX = kButtonSize.x / 2 + 20;
  popup->btClaim =
      Button(panel, popup_buttons::kClaim, "Claim", {.position = {-buttonX, kButtonsY}, .size = kButtonSize}, ButtonStyle::Primary)
          .button;
  popup->btClaimDouble = Button(panel, popup_buttons::kClaimDouble, "Claim x2", {.position = {buttonX, kButtonsY}, .size = kButtonSize},
                                ButtonStyle::Video, ViewIcon::Video)
                             .button;
  for (engine::ui::Button* button : {popup->btClaim.get(), popup->btClaimDouble.get()})
    button->gameObject().AddComponent<DisabledLook>();
  // Both claim buttons lead to the same method and differ only in the argument. The Ref is checked
  // first, so a tap that outlives the popup is ignored.
  popup->btClaim->AddListener([self = engine::Ref<PopupSignIn>(popup)] {
    if (self) self->OnSignInTapped(PopupSignIn::kPlain);
  });
  popup->btClaimDouble->AddListener([self = engine::Ref<PopupSignIn>(popup)] {
    if (self) self->OnSignInTapped(PopupSignIn::kDoubled);
  });

  window.animation->transformsPartContent = std::move(parts);
  window.animation->timeDelayZoomOut = 0.05f;
  return popup;
}

}  // namespace boltbox
