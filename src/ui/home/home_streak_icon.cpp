/*
 * Lays the win-streak display over the face of a side button that already exists. A holder with an
 * IconWinStreak component is added to the button, and the bar, time label, notice dot and flame
 * skeleton built here are handed to it through its fields. The holder is switched off before the
 * component is added and is returned still off. BuildHomeScreen links it to the win-streak popup
 * and only then switches it on.
 */
#include "game/state/config_streak.h"
#include "game/state/user_data.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/home/home_layout.h"
#include "ui/home/home_view_parts.h"
#include "ui/home/ui_bone_follower.h"
#include "ui/kit/palette.h"
#include "ui/kit/text_rim.h"
#include "ui/popups/icon_win_streak.h"
#include "ui/popups/views/view_kit.h"

namespace boltbox::home_view {
namespace {

constexpr engine::Color kFrame{0.16f, 0.19f, 0.27f, 1};
constexpr engine::Color kBarWell{0.80f, 0.72f, 0.62f, 1};
constexpr engine::Color kBarFill{1.0f, 0.58f, 0.16f, 1};
constexpr engine::Color kDot{0.93f, 0.27f, 0.30f, 1};

}  // namespace

IconWinStreak* DressStreakButton(const SideButton& button, const ConfigStreak& config) {
  engine::Transform& face = button.button->transform();
  constexpr float size = home_layout::kSideButtonSize;
  engine::GameObject& holder = ui_kit::AddNode(face, "IconWinStreak", {.size = {size, size}})->gameObject();
  holder.SetActive(false);
  auto* icon = holder.AddComponent<IconWinStreak>();
  icon->inHome = true;
  icon->configStreak = config;

  // Before the campaign's first level the button shows only its locked notice when tapped.
  engine::Transform& progress = ui_kit::AddNode(holder.transform(), "Progress", {.size = {size, size}})->transform();
  // Decided once, at build time: with levelStart at 10, a player at level 9 gets neither bar nor
  // time, and one at level 10 gets both.
  progress.gameObject().SetActive(UserData::LevelUnlocked() >= config.levelStart);
  auto* bar = ui_kit::AddPanel(progress, "Bar", {.position = {-12, size / 2 - 9}, .size = {90, 18}}, kBarWell, 9);
  icon->imgSlider = ui_kit::AddPanel(bar->transform(), "ImgSlider", {.size = {82, 10}}, kBarFill, 5);
  // The bar starts empty, and it shows progress only once something sets the fill through
  // imgSlider.
  icon->imgSlider->setFillAmount(0);
  auto* frame = ui_kit::AddPanel(progress, "StreakFrame", {.position = {0, -size / 2 + 30}, .size = {146, 44}}, kFrame, 22);
  icon->textProcess = view_kit::Label(frame->transform(), "TextProcess", {.size = {136, 44}}, "2d 12h", 30, ui_kit::kLightInk);

  engine::ui::Image* dot = ui_kit::AddPanel(holder.transform(), "notiWinStreak", {.position = {size / 2 - 10, size / 2 - 10}, .size = {52, 52}},
                                            {1, 1, 1, 1}, 26);
  ui_kit::AddPanel(dot->transform(), "Dot", {.size = {42, 42}}, kDot, 21);
  ui_kit::RimIfFaint(*ui_kit::AddLabel(dot->transform(), "Mark", {.position = {0, 1}, .size = {42, 42}}, "!", 34, ui_kit::kWhite), kDot);
  // Hiding the white disc hides its red face and mark too, since both are its children; notiOpen
  // therefore needs only this one object.
  dot->gameObject().SetActive(false);
  icon->notiOpen = &dot->gameObject();

  if (button.icon) {
    engine::GameObject& flame = button.icon->gameObject();
    // The side button was built with an empty animation name, so the flame gets its skeleton here.
    // It must exist before the follower that is pointed at it; without an icon, anim stays unset.
    auto* skeleton = flame.AddComponent<engine::anim::SkeletonAnimation>("streak_icon");
    flame.AddComponent<UiBoneFollower>()->skeleton = skeleton;
    icon->anim = skeleton;
  }
  return icon;
}

}  // namespace boltbox::home_view
