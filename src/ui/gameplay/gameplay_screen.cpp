#include "ui/gameplay/gameplay_screen.h"

#include <array>
#include <string>
#include <string_view>

#include "game/audio/sound_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/hud/bt_power_up.h"
#include "ui/hud/health_bar.h"
#include "ui/hud/hud_views.h"
#include "ui/hud/view_coin.h"
#include "ui/kit/touch_area.h"
#include "ui/kit/ui_layout.h"
#include "ui/popups/anim_noti.h"

namespace boltbox {
namespace {

using ui_kit::Placement;

constexpr engine::Color kButtonFaceOn{1.0f, 0.85f, 0.42f, 1};
constexpr engine::Color kButtonFaceOff{0.72f, 0.74f, 0.78f, 1};
constexpr engine::Color kBarPanel{1, 1, 1, 0.35f};
constexpr engine::Color kSteel{0.55f, 0.59f, 0.66f, 1};
constexpr engine::Color kWood{0.62f, 0.40f, 0.22f, 1};
constexpr engine::Color kToolBoxRed{0.86f, 0.27f, 0.24f, 1};
constexpr engine::Color kHoleRim{0.30f, 0.33f, 0.40f, 1};
constexpr engine::Color kHoleDepth{0.10f, 0.11f, 0.15f, 1};
constexpr engine::Color kStrip{0.16f, 0.19f, 0.27f, 0.92f};

constexpr float kButtonRadius = 36;
constexpr float kEdge = 24;  // between the bars' buttons and the screen's sides
// Each row as tall as a touch area (48 dp: 130 units on the canvas that follows the width), so no
// button's touch area reaches into another's; the faces inside are slimmer.
constexpr float kRowHeight = 130;
constexpr float kRowGap = 10;
constexpr float kRowOneY = -12 - kRowHeight / 2;  // the rows' middles, from the bar's top
constexpr float kRowTwoY = kRowOneY - kRowHeight - kRowGap;
constexpr float kSquareFace = 108;
constexpr engine::Vec2 kRowTwoFace{200, 84};
constexpr float kBarFont = 56;
// The hard-level notice stays this long between popping in and shrinking away.
constexpr float kLevelHardNoticeSeconds = 0.9f;

// Stretched across the parent's width at its top (or bottom) edge.
engine::ui::RectTransform* AddBand(engine::Transform& parent, std::string_view name, float edgeY, float height) {
  engine::ui::RectTransform* rect = ui_kit::AddStretched(parent, name);
  rect->setAnchors({0, edgeY}, {1, edgeY});
  rect->setPivot({0.5f, edgeY});
  rect->setSizeDelta({0, height});
  return rect;
}

engine::GameObject& Hidden(engine::GameObject& object) {
  object.SetActive(false);
  return object;
}

struct TopBar {
  engine::GameObject* bgTop = nullptr;
  engine::GameObject* viewTop = nullptr;
  engine::ui::Text* textLevel = nullptr;
  ViewCoin* viewCoin = nullptr;
  HealthBar* healthBar = nullptr;
  engine::ui::Button *btRestart = nullptr, *btSetting = nullptr, *btShop = nullptr, *btRemoveAds = nullptr;
};

// Two rows: settings, coins, hearts and the shop; below them restart, the level title and the
// remove-ads offer.
TopBar BuildTopBar(engine::Transform& safeArea) {
  TopBar bar;
  engine::ui::RectTransform* bg = AddBand(safeArea, "BgTop", 1, kGameplayTopBarHeight);
  auto* back = bg->gameObject().AddComponent<engine::ui::Image>();
  back->setColor(hud::kBarBack);  // takes the taps that miss the buttons, so they never reach the board
  bar.bgTop = &bg->gameObject();

  engine::Transform& top = AddBand(safeArea, "ViewTop", 1, kGameplayTopBarHeight)->transform();
  bar.viewTop = &top.gameObject();
  // Faces centred in their rows; x from the bar's left (or right) edge to the face's middle.
  const auto at = [](float x, float y, engine::Vec2 size, float side) {
    return Placement{.position = {x * (side < 0.5f ? 1 : -1), y}, .size = size, .anchor = {side, 1}, .pivot = ui_kit::kCentre};
  };
  // The touch area is wider than the face: the face keeps clear of the edge by that much.
  const float squareX = kEdge + (kRowHeight - kSquareFace) / 2 + kSquareFace / 2;
  const engine::Vec2 square{kSquareFace, kSquareFace};
  bar.btSetting = hud::AddLabelledButton(top, "btSetting", at(squareX, kRowOneY, square, 0), "\u2699", 64, hud::kPillBack);
  bar.btShop = hud::AddLabelledButton(top, "btShop", at(squareX, kRowOneY, square, 1), "Shop", 32, hud::kAccent);
  const float counterX = kEdge + kRowHeight + 16 + hud::kCounterSize.x / 2;
  bar.viewCoin = hud::BuildViewCoin(top, at(counterX, kRowOneY, hud::kCounterSize, 0));
  bar.healthBar = hud::BuildHealthBar(top, at(counterX, kRowOneY, hud::kCounterSize, 1));
  const float rowTwoX = kEdge + kRowTwoFace.x / 2;
  const float titleWidth = 1080 - 2 * (rowTwoX + kRowTwoFace.x / 2) - 32;
  bar.textLevel = ui_kit::AddTitle(top, "TextLevel", at(0, kRowTwoY, {titleWidth, kRowHeight}, 0.5f), "Level 1", kBarFont,
                                   hud::kInk);

  bar.btRestart =
      hud::AddLabelledButton(top, "btRestart", at(rowTwoX, kRowTwoY, kRowTwoFace, 0), "\u21bb Retry", 36, hud::kPillBack);
  bar.btRemoveAds =
      hud::AddLabelledButton(top, "btRemoveAds", at(rowTwoX, kRowTwoY, kRowTwoFace, 1), "No Ads", 36, hud::kHeart);
  return bar;
}

// ---- Power-up faces ----

// The faces are drawn on a 220-unit square and scaled to the button.
constexpr float kFace = kGameplayPowerUpButtonSize / 220;
constexpr float kCaptionFont = 36 * kFace;

Placement Face(engine::Vec2 position, engine::Vec2 size) { return {.position = position * kFace, .size = size * kFace}; }

// Along the button's bottom edge: the power-up's name, or the level that unlocks it.
Placement FaceCaption() {
  return {.position = engine::Vec2{0, 14} * kFace, .size = engine::Vec2{200, 44} * kFace, .anchor = {0.5f, 0}};
}

void AddHoleIcon(engine::Transform& parent) {
  const Placement centre = Face({0, 20}, {110, 110});
  engine::Transform& rim = ui_kit::AddPanel(parent, "Icon", centre, kHoleRim, 55 * kFace)->transform();
  ui_kit::AddPanel(rim, "Depth", Face({0, 0}, {72, 72}), kHoleDepth, 36 * kFace);
  ui_kit::AddPanel(rim, "Shine", Face({-20, 22}, {18, 18}), {1, 1, 1, 0.5f}, 9 * kFace);
}

// A hammer drawn upright in a square of the given size, tilted as the button shows it.
engine::ui::RectTransform* AddHammerShape(engine::Transform& parent, std::string_view name, const Placement& place) {
  engine::ui::RectTransform* icon = ui_kit::AddNode(parent, name, place);
  const float s = place.size.y / 110;
  ui_kit::AddPanel(icon->transform(), "Handle", {.position = {0, -12 * s}, .size = {20 * s, 92 * s}}, kWood, 8 * s);
  ui_kit::AddPanel(icon->transform(), "Head", {.position = {0, 34 * s}, .size = {86 * s, 38 * s}}, kSteel, 10 * s);
  return icon;
}

void AddToolBoxIcon(engine::Transform& parent) {
  engine::Transform& icon = ui_kit::AddNode(parent, "Icon", Face({0, 14}, {124, 100}))->transform();
  engine::Transform& handle =
      ui_kit::AddPanel(icon, "Handle", Face({0, 34}, {56, 36}), hud::kDarkInk, 12 * kFace)->transform();
  ui_kit::AddPanel(handle, "Grip", Face({0, -6}, {32, 22}), kButtonFaceOn, 6 * kFace);
  ui_kit::AddPanel(icon, "Body", Face({0, -12}, {124, 72}), kToolBoxRed, 14 * kFace);
  ui_kit::AddPanel(icon, "Lid", Face({0, 4}, {124, 8}), {0, 0, 0, 0.25f}, 0);
  ui_kit::AddPanel(icon, "Latch", Face({0, -4}, {22, 18}), kButtonFaceOn, 4 * kFace);
}

void AddPadlock(engine::Transform& parent) {
  engine::Transform& lock = ui_kit::AddNode(parent, "Padlock", Face({0, 22}, {96, 110}))->transform();
  engine::Transform& shackle =
      ui_kit::AddPanel(lock, "Shackle", Face({0, 24}, {66, 70}), hud::kDarkInk, 33 * kFace)->transform();
  ui_kit::AddPanel(shackle, "Inside", Face({0, 4}, {36, 48}), kButtonFaceOff, 18 * kFace);
  engine::Transform& body =
      ui_kit::AddPanel(lock, "Body", Face({0, -22}, {96, 66}), hud::kDarkInk, 14 * kFace)->transform();
  ui_kit::AddPanel(body, "Keyhole", Face({0, 0}, {16, 26}), kButtonFaceOff, 8 * kFace);
}

struct PowerUpLook {
  TypePowerUp type;
  const char* name;
  const char* label;
  float x;
};

BtPowerUp* BuildPowerUpButton(engine::Transform& bar, const PowerUpLook& look, const engine::Sprite& faceOn,
                              const engine::Sprite& faceOff) {
  const engine::Vec2 size{kGameplayPowerUpButtonSize, kGameplayPowerUpButtonSize};
  engine::ui::RectTransform* rect = ui_kit::AddNode(
      bar, look.name,
      {.position = {look.x, kGameplayPowerUpButtonY}, .size = size, .anchor = {0.5f, 1}, .pivot = ui_kit::kCentre});
  engine::GameObject& object = rect->gameObject();
  auto* button = object.AddComponent<BtPowerUp>();
  button->typePowerUp = look.type;
  button->spriteBgOn = faceOn;
  button->spriteBgOff = faceOff;
  auto* bg = object.AddComponent<engine::ui::Image>();
  bg->setSprite(faceOn);
  bg->setColor({1, 1, 1, 1});
  bg->setCornerRadius(kButtonRadius);
  button->bg = bg;
  object.AddComponent<engine::ui::Button>();
  ui_kit::AddTouchArea(object.transform());

  engine::Transform& unlock = ui_kit::AddStretched(object.transform(), "ObjUnlock")->transform();
  switch (look.type) {
    case TypePowerUp::Hole:
      AddHoleIcon(unlock);
      break;
    case TypePowerUp::Hammer:
      AddHammerShape(unlock, "Icon", Face({0, 18}, {110, 110}))->transform().setLocalRotationZ(30);
      break;
    case TypePowerUp::ToolBox:
      AddToolBoxIcon(unlock);
      break;
  }
  ui_kit::AddLabel(unlock, "Name", FaceCaption(), look.label, kCaptionFont, hud::kDarkInk);
  const Placement badge{.position = engine::Vec2{-8, -8} * kFace, .size = engine::Vec2{64, 64} * kFace, .anchor = {1, 1}};
  button->addParent = &hud::AddBadge(unlock, "AddParent", badge, "+", hud::kGood)->gameObject();
  engine::ui::Image* amount = hud::AddBadge(unlock, "AmountParent", badge, "", hud::kHeart);
  button->amountParent = &amount->gameObject();
  button->textAmount = amount->gameObject().GetComponentInChildren<engine::ui::Text>(true);
  button->objUnlock = &unlock.gameObject();

  engine::Transform& lock = ui_kit::AddStretched(object.transform(), "ObjLock")->transform();
  AddPadlock(lock);
  button->textLevelUnlock =
      ui_kit::AddLabel(lock, "TextLevelUnlock", FaceCaption(), "Level 1", kCaptionFont, hud::kDarkInk);
  button->objLock = &Hidden(lock.gameObject());
  return button;
}

// The strip the armed Hammer leaves in its place: the hammer, tilted, at its left end and the
// instruction unrolling beside it. It hangs where the Hammer's button does, outside the button,
// which shrinks to nothing meanwhile.
void BuildHammerStrip(engine::Transform& bar, BtPowerUp& hammer) {
  engine::ui::Image* strip =
      ui_kit::AddPanel(bar, "TutorialHammer",
                       {.position = {0, kGameplayPowerUpButtonY}, .size = BtPowerUp::kStripRestSize, .anchor = {0.5f, 1},
                        .pivot = ui_kit::kCentre},
                       kStrip, BtPowerUp::kStripRestSize.y / 2);
  engine::Transform& parent = strip->transform();
  const float iconSize = BtPowerUp::kStripRestSize.y * 0.7f;  // still inside the strip when tilted
  const float leftX = -(BtPowerUp::kStripArmedSize.x - BtPowerUp::kStripArmedSize.y) / 2;
  hammer.posHammerLeft = ui_kit::AddNode(parent, "PosHammerLeft", {.position = {leftX, 0}, .size = {0, 0}});
  hammer.iconHammmer = AddHammerShape(parent, "IconHammer", {.size = {iconSize, iconSize}});
  const float textLeft = leftX + BtPowerUp::kStripArmedSize.y / 2 + 10;
  const float textWidth = BtPowerUp::kStripArmedSize.x / 2 - textLeft - 30;
  engine::ui::Text* text =
      ui_kit::AddLabel(parent, "TextDHammer", {.position = {textLeft + textWidth / 2, 0}, .size = {textWidth, iconSize}},
                       "Tap a plate to break it", 30, hud::kInk);
  text->transform().setLocalScale({0, 1, 1});
  hammer.textDHammer = ui_kit::RectOf(text->gameObject());
  hammer.tutorialHammer = ui_kit::RectOf(strip->gameObject());
  Hidden(strip->gameObject());
}

struct PowerUpBar {
  engine::GameObject* view = nullptr;
  BtPowerUp *hole = nullptr, *hammer = nullptr, *toolBox = nullptr;
};

// Anchored to the bottom of the safe area with the banner's room inside it; the buttons hang from
// its top, so when the bar loses the banner's room they move down into it.
PowerUpBar BuildPowerUpBar(engine::Transform& safeArea) {
  engine::ui::RectTransform* view = AddBand(safeArea, "ViewPowerUp", 0, kGameplayPowerUpBarHeight);
  engine::Transform& bar = view->transform();
  constexpr float kPanelMargin = 14;
  engine::ui::RectTransform* panel = AddBand(bar, "Panel", 1, kGameplayPowerUpButtonSize + 2 * kPanelMargin);
  panel->setAnchoredPosition({0, kGameplayPowerUpButtonY + kGameplayPowerUpButtonSize / 2 + kPanelMargin});
  panel->setSizeDelta({-2 * kEdge, panel->sizeDelta().y});
  auto* back = panel->gameObject().AddComponent<engine::ui::Image>();
  back->setColor(kBarPanel);
  back->setCornerRadius(kButtonRadius + kPanelMargin);
  back->setRaycastTarget(false);

  const engine::Sprite faceOn =
      hud::RoundedFaceSprite({kGameplayPowerUpButtonSize, kGameplayPowerUpButtonSize}, kButtonRadius, kButtonFaceOn);
  const engine::Sprite faceOff =
      hud::RoundedFaceSprite({kGameplayPowerUpButtonSize, kGameplayPowerUpButtonSize}, kButtonRadius, kButtonFaceOff);
  const std::array<PowerUpLook, 3> looks{{
      {TypePowerUp::Hole, "powerUpHole", "Hole", -kGameplayPowerUpSpacing},
      {TypePowerUp::Hammer, "powerUpHammer", "Hammer", 0},
      {TypePowerUp::ToolBox, "powerToolBox", "Tools", kGameplayPowerUpSpacing},
  }};
  PowerUpBar result{.view = &view->gameObject()};
  result.hole = BuildPowerUpButton(bar, looks[0], faceOn, faceOff);
  result.hammer = BuildPowerUpButton(bar, looks[1], faceOn, faceOff);
  result.toolBox = BuildPowerUpButton(bar, looks[2], faceOn, faceOff);
  BuildHammerStrip(bar, *result.hammer);
  return result;
}

engine::GameObject* BuildLevelHardNotice(engine::Transform& safeArea) {
  engine::ui::Image* banner = ui_kit::AddPanel(
      safeArea, "NotiLevelHard", {.position = {0, -kGameplayTopBarHeight - 30}, .size = {760, 120}, .anchor = {0.5f, 1}},
      hud::kHeart, 60);
  engine::Transform& parent = banner->transform();
  ui_kit::AddLabel(parent, "Text", {.size = {720, 110}}, "Hard level!", 64, hud::kInk);
  // Read at the start, then out of the way of the boxes it covers.
  banner->gameObject().AddComponent<AnimNoti>(kLevelHardNoticeSeconds);
  return &Hidden(banner->gameObject());
}

// Confetti over the board; the controller shows it when a level is won.
engine::GameObject* BuildWinEffect(engine::Transform& canvas) {
  engine::GameObject& fx = ui_kit::AddStretched(canvas, "FxWin")->gameObject();
  struct Piece {
    engine::Vec2 at;  // fraction of the screen
    float angle;
    engine::Color color;
  };
  static constexpr Piece kPieces[] = {
      {{0.12f, 0.78f}, 20, hud::kAccent}, {{0.28f, 0.66f}, -35, hud::kGood}, {{0.45f, 0.82f}, 60, hud::kHeart},
      {{0.62f, 0.70f}, -15, hud::kCoin},  {{0.80f, 0.80f}, 40, hud::kGood},  {{0.90f, 0.62f}, -50, hud::kAccent},
      {{0.20f, 0.52f}, 75, hud::kCoin},   {{0.72f, 0.50f}, 10, hud::kHeart},
  };
  int index = 0;
  for (const Piece& piece : kPieces) {
    engine::ui::Image* bit =
        ui_kit::AddPanel(fx.transform(), "Confetti" + std::to_string(index++),
                         {.size = {34, 56}, .anchor = piece.at, .pivot = ui_kit::kCentre}, piece.color, 8);
    bit->transform().setLocalRotationZ(piece.angle);
  }
  return &Hidden(fx);
}

}  // namespace

GameplayScreen BuildGameplayScreen(engine::Engine& engine) {
  const hud::ScreenCanvas root = hud::BuildScreenCanvas(engine, "CanvasGameplay");
  GameplayScreen screen;
  screen.canvas = root.canvas;

  const TopBar top = BuildTopBar(*root.safeArea);
  screen.bgTop = top.bgTop;
  screen.viewTop = top.viewTop;
  screen.textLevel = top.textLevel;
  screen.viewCoin = top.viewCoin;
  screen.healthBar = top.healthBar;
  screen.btRestart = top.btRestart;
  screen.btSetting = top.btSetting;
  screen.btShop = top.btShop;
  screen.btRemoveAds = &top.btRemoveAds->gameObject();

  const PowerUpBar bar = BuildPowerUpBar(*root.safeArea);
  screen.viewPowerUp = bar.view;
  screen.powerUpHole = bar.hole;
  screen.powerUpHammer = bar.hammer;
  screen.powerToolBox = bar.toolBox;

  screen.notiLevelHard = BuildLevelHardNotice(*root.safeArea);
  screen.fxWin = BuildWinEffect(screen.canvas->transform());
  if (SoundController::instance) SoundController::instance->AddSoundForButtons(*screen.canvas);
  return screen;
}

}  // namespace boltbox
