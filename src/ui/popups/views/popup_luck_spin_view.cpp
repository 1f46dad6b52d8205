/*
 * Builds the lucky spin window: a framed wheel with prize cells, a ring of lamps, a fixed pointer,
 * a spin counter and a two-faced spin button. The cells are children of the turning face, so
 * rotating that one object carries the prizes round, while the frame, gloss, hub, lamps and
 * pointer stay still. Pieces are added from back to front, since later siblings are drawn over
 * earlier ones. The popup receives the wheel, cells, lamps, sprites and buttons it works with, and
 * its spin handler is attached last.
 */
#include <cmath>
#include <numbers>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/kit/text_rim.h"
#include "ui/kit/ui_layout.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/cell_luck_spin.h"
#include "ui/popups/popup_luck_spin.h"
#include "ui/popups/views/disabled_look.h"
#include "ui/popups/views/keep_upright.h"
#include "ui/popups/views/luck_spin_art.h"
#include "ui/popups/views/popup_views.h"
#include "ui/popups/views/reward_art.h"
#include "ui/popups/views/view_kit.h"

namespace boltbox {
namespace {

using namespace view_kit;

constexpr engine::Vec2 kPanelSize{960, 1500};
constexpr float kPanelY = -10;
constexpr float kWheelY = 150;         // the wheel's centre, from the panel's centre
constexpr float kFrameSize = 880;      // the frame with its lamps
constexpr float kFaceSize = 760;       // the turning face
constexpr float kHubSize = 190;
constexpr engine::Vec2 kPointerSize{150, 150};
constexpr int kLamps = 16;
// Centres the lamps on the rim between face and frame. A lamp 56 wide at 409 spans 381 to 437,
// just outside the face's radius of 380 and inside the frame's 440.
constexpr float kLampRadius = 409;
constexpr int kLampPixels = 56;
// With a prize 200 tall this spans 145 to 345 from the centre, clear of the hub's radius of 95 and
// inside the face's 380.
constexpr float kPrizeRadius = 245;   // a cell's prize, from the wheel's centre
constexpr engine::Vec2 kPrizeSize{160, 200};
constexpr float kIconY = 34;           // the prize's picture and amount, from its middle
constexpr float kAmountY = -62;
constexpr float kCellIconSize = 120;
constexpr engine::Vec2 kBadgeSize{150, 70};
constexpr float kAmountFontSize = 52;
constexpr float kCountY = -405;
constexpr float kSpinY = -575;
constexpr engine::Vec2 kSpinSize{500, 170};
constexpr float kSpinLip = 14;  // as the other buttons' darker band
constexpr engine::Color kBadge{0.99f, 0.96f, 0.91f, 0.92f};

// Pictures at their painted size, one canvas unit per texture pixel.
LuckSpinPicture* Picture(engine::Transform& parent, std::string_view name, LuckSpinPiece piece, engine::Vec2 at,
                         engine::Vec2 size) {
  auto* picture = ui_kit::AddNode(parent, name, {.position = at, .size = size})->gameObject().AddComponent<LuckSpinPicture>();
  picture->piece = piece;
  // The pieces built here are all square, so the longer side is simply the side: the 880-unit
  // frame asks for 880 pixels.
  picture->pixels = static_cast<int>(std::max(size.x, size.y));
  // The pictures are decoration and must not catch taps meant for the controls.
  picture->setRaycastTarget(false);
  return picture;
}

// Cell i turns with the wheel, i sixths clockwise from the pointer.
CellLuckSpin* BuildCell(engine::Transform& wheel, int index) {
  // A node of no size at the wheel's centre acts as a pivot: turning it swings the prize round the
  // wheel. With six sectors, cell 1 is turned by -60 degrees, which takes its prize from (0, 245)
  // to about (212, 122).
  engine::GameObject& root = ui_kit::AddNode(wheel, "Cell" + std::to_string(index), {.size = {0, 0}})->gameObject();
  root.transform().setLocalRotationZ(-360.0f / LuckSpinArt::kSectors * static_cast<float>(index));
  auto* cell = root.AddComponent<CellLuckSpin>();
  const auto coinIcon = ViewIcons::Of(engine::Engine::current()).Get(ViewIcon::CoinPile, reward_art::kIconPixels);
  // Tries the power-up pictures first and falls back to the coin pile for a path they don't know.
  // Both are captured by value, because the loader is kept in the cell and called after this
  // function has returned.
  cell->loadSprite = [powerUps = reward_art::PowerUpPictures(), coinIcon](const std::string& path) -> std::optional<engine::Sprite> {
    if (auto picture = powerUps(path)) return picture;
    return coinIcon;
  };
  // Each prize stands upright at the middle of its sector: its picture over its amount.
  for (const bool coins : {true, false}) {
    // Each cell gets both a coin and a power-up group in the same spot, so the two overlap if both
    // are left active.
    const std::string name = coins ? "Coin" : "PowerUp";
    engine::GameObject& groupObject = ui_kit::AddNode(root.transform(), name, {.position = {0, kPrizeRadius}, .size = kPrizeSize})->gameObject();
    groupObject.AddComponent<KeepUpright>();
    engine::Transform& group = groupObject.transform();
    engine::ui::Image* icon = IconImage(group, "Image" + name, coins ? ViewIcon::CoinPile : ViewIcon::Hole,
                                        {.position = {0, kIconY}, .size = {kCellIconSize, kCellIconSize}});
    // A corner radius of half the height, 35 of 70, rounds the badge into a pill.
    ui_kit::AddPanel(group, "Badge", {.position = {0, kAmountY}, .size = kBadgeSize}, kBadge, kBadgeSize.y / 2);
    engine::ui::Text* amount =
        Label(group, "Text" + name, {.position = {0, kAmountY}, .size = kBadgeSize - engine::Vec2{16, 6}}, "", kAmountFontSize);
    (coins ? cell->imageCoin : cell->imagePowerUp) = icon;
    (coins ? cell->textCoinTotal : cell->textPowerUp) = amount;
  }
  return cell;
}

// The spin button: green with "Free spin" while the spin is free, violet with the advert mark otherwise.
engine::ui::Button* BuildSpinButton(engine::Transform& panel, PopupLuckSpin& popup) {
  // The button's own label is left empty. "Free spin" is added as a separate object, so that the
  // popup can hold it and switch it on its own.
  const LabelledButton made =
      Button(panel, popup_buttons::kSpin, "", {.position = {0, kSpinY}, .size = kSpinSize}, ButtonStyle::Primary);
  engine::ui::Text* free = Label(*made.face, "TextFreeSpin", {.size = kSpinSize - engine::Vec2{60, 30}}, "Free spin",
                                 kButtonFontSize, kLightText);
  ui_kit::RimIfFaint(*free, FaceColor(ButtonStyle::Primary));
  popup.textFreeSpin = &free->gameObject();

  // Drawn over the green face, taking no taps: the spin button under it takes them.
  engine::GameObject& ads = ui_kit::AddNode(made.button->transform(), "ObjAdsSpin", {.size = kSpinSize})->gameObject();
  const engine::Color violet = FaceColor(ButtonStyle::Video);
  constexpr float radius = 36;  // as the button under it
  // The full-size darker panel shows only as a band at the bottom. The face above it is 14 shorter
  // and raised by 7, so it spans -71 to 85 against -85 to 85: the top edges meet and 14 units stay
  // visible below.
  ui_kit::AddPanel(ads.transform(), "Lip", {.size = kSpinSize}, {violet.r * 0.66f, violet.g * 0.6f, violet.b * 0.74f, 1}, radius);
  engine::Transform& face =
      ui_kit::AddPanel(ads.transform(), "Face", {.position = {0, kSpinLip / 2}, .size = kSpinSize - engine::Vec2{0, kSpinLip}}, violet, radius)
          ->transform();
  const float faceHeight = kSpinSize.y - kSpinLip;
  IconImage(face, "Icon", ViewIcon::Video, {.position = {-110, 0}, .size = {faceHeight * 0.62f, faceHeight * 0.62f}});
  engine::ui::Text* spin = Label(face, "TextAdsSpin", {.position = {50, 0}, .size = {220, faceHeight - 20}}, "Spin", kButtonFontSize, kLightText);
  ui_kit::RimIfFaint(*spin, violet);
  popup.objAdsSpin = &ads;
  made.button->gameObject().AddComponent<DisabledLook>();
  return made.button;
}

}  // namespace

PopupLuckSpin* BuildPopupLuckSpin(engine::Transform& canvas) {
  Window window = BuildWindow(canvas, "PopupLuckSpin", PopupAnimationType::scale, {.position = {0, kPanelY}, .size = kPanelSize});
  engine::Transform& panel = window.panel->transform();
  auto* popup = window.root->AddComponent<PopupLuckSpin>();
  // The popup's own loader has the power-up pictures only, without the coin fallback the cells
  // have.
  popup->loadSprite = reward_art::PowerUpPictures();

  const Titled title = Ribbon(panel, 620, "Lucky Spin");
  popup->btClose = CloseButton(panel);
  OnTapClose(*popup->btClose, *window.animation);
  popup->btClose->gameObject().AddComponent<DisabledLook>();

  Picture(panel, "Shadow", LuckSpinPiece::Shadow, {10, kWheelY - 16}, {kFrameSize, kFrameSize});
  // The clip keeps the turning face's corners out of the window's measure, whatever its angle.
  engine::Transform& frame = ClipArea(panel, "WheelFrame", {.position = {0, kWheelY}, .size = {kFrameSize, kFrameSize}})->transform();
  // The order matters from here on: frame, turning face, gloss, hub. Gloss and hub are siblings of
  // the face and not its children, so the highlight stays still while the wheel turns.
  Picture(frame, "Frame", LuckSpinPiece::Frame, {}, {kFrameSize, kFrameSize});
  auto* wheel = Picture(frame, "Wheel", LuckSpinPiece::Face, {}, {kFaceSize, kFaceSize});
  popup->targetTranform = &wheel->gameObject();
  for (int i = 0; i < LuckSpinArt::kSectors; ++i) popup->cellSpins.emplace_back(BuildCell(wheel->transform(), i));
  // Must match the number of cells built above, so both come from kSectors.
  popup->wheel.configCountId = LuckSpinArt::kSectors;
  Picture(frame, "Gloss", LuckSpinPiece::Gloss, {}, {kFaceSize, kFaceSize});
  Picture(frame, "Hub", LuckSpinPiece::Hub, {}, {kHubSize, kHubSize});

  LuckSpinArt& art = LuckSpinArt::Of(engine::Engine::current());
  // Index 0 is the lit lamp and index 1 the dark one; the loop below picks between them by parity.
  popup->spriteLight = {art.Get(LuckSpinPiece::LampLit, kLampPixels), art.Get(LuckSpinPiece::LampDark, kLampPixels)};
  for (int i = 0; i < kLamps; ++i) {
    // Starts at the top and goes clockwise in steps of 22.5 degrees: lamp 0 is at 90 degrees, and
    // lamp 4 at 0 degrees, which is (409, 0) on the right.
    const float angle = (90 - 360.0f / kLamps * static_cast<float>(i)) * std::numbers::pi_v<float> / 180;
    auto* lamp = ui_kit::AddNode(frame, "Lamp" + std::to_string(i + 1),
                                 {.position = engine::Vec2{std::cos(angle), std::sin(angle)} * kLampRadius,
                                  .size = {kLampPixels, kLampPixels}})
                     ->gameObject()
                     .AddComponent<engine::ui::Image>();
    // Lit and dark alternate. The lamp count is even, so the ring closes properly: lamp 15 is dark
    // beside the lit lamp 0.
    lamp->setSprite(popup->spriteLight[static_cast<std::size_t>(i % 2)]);
    lamp->setRaycastTarget(false);
    popup->imgLight.emplace_back(lamp);
  }
  // The pointer's centre lands at 150 + 440 - 30 = 560, so it covers 485 to 635 and overhangs the
  // frame's top at 590. It hangs from the panel and not from the clipped frame, which would cut
  // the overhang off.
  Picture(panel, "Pointer", LuckSpinPiece::Pointer, {0, kWheelY + kFrameSize / 2 - 30}, kPointerSize);

  popup->textDailySpinCount = Label(panel, "TextDailySpinCount", {.position = {0, kCountY}, .size = {800, 70}}, "", kBodyFontSize);
  popup->btSpin = BuildSpinButton(panel, *popup);
  // The listener checks its reference on each tap, so a tap that comes after the popup is gone
  // does nothing.
  popup->btSpin->AddListener([self = engine::Ref<PopupLuckSpin>(popup)] {
    if (self) self->BtSpin();
  });

  window.animation->transformsPartContent = {title.ribbon};
  return popup;
}

}  // namespace boltbox
