/*
 * Builds the home screen's round-cornered feature buttons, the spin's cool-down label and the
 * notices for locked features. BuildSideButton returns the button, its icon and its notice dot for
 * the caller to connect. The dot, the cool-down frame and the locked notice all start inactive and
 * wait for the screen's logic to show them. Animated icons get a skeleton shared by the component
 * that follows its bones and the one that plays its idle animation.
 */
#include <string>

#include "platform/anim/skeleton_animation.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/home/home_layout.h"
#include "ui/home/home_view_parts.h"
#include "ui/home/run_anim_bt_home.h"
#include "ui/home/ui_bone_follower.h"
#include "ui/kit/palette.h"
#include "ui/kit/text_rim.h"
#include "ui/kit/touch_area.h"
#include "ui/popups/add_sound_click_for_button.h"
#include "ui/popups/anim_noti.h"
#include "ui/popups/animation_button.h"
#include "ui/popups/views/view_kit.h"

namespace boltbox::home_view {
namespace {

constexpr engine::Color kFace = view_kit::kPanelFace;
constexpr engine::Color kRim = view_kit::kPanelRim;
constexpr engine::Color kShadow{0, 0, 0, 0.26f};
constexpr engine::Color kCaptionBack{0.16f, 0.19f, 0.27f, 0.88f};
constexpr engine::Color kDot{0.93f, 0.27f, 0.30f, 1};
constexpr float kRimWidth = 9;
constexpr float kCorner = 44;
constexpr const char* kSkeleton = "home_button";

}  // namespace

SideButton BuildSideButton(engine::Transform& parent, std::string_view name, const ui_kit::Placement& place, ViewIcon icon,
                           std::string caption, std::string animation, std::string_view notiName) {
  // Icon, well, caption and dot are measured from the width alone, so the placement is expected to
  // be square.
  const float size = place.size.x;
  // The group takes the placement and holds shadow, button and caption side by side; the plain
  // name stays with the button itself.
  engine::Transform& group = ui_kit::AddNode(parent, std::string(name) + "Group", place)->transform();
  ui_kit::AddPanel(group, "Shadow", {.position = {0, -10}, .size = place.size}, kShadow, kCorner);

  engine::ui::Image* rim = ui_kit::AddImage(group, name, {.size = place.size}, kRim, kCorner);
  engine::GameObject& object = rim->gameObject();
  SideButton made;
  made.button = object.AddComponent<engine::ui::Button>();
  object.AddComponent<AnimationButton>();
  object.AddComponent<AddSoundClickForButton>();
  ui_kit::AddTouchArea(object.transform());
  // The rim is 9 units wide, so a 150-unit button gets a face of 132 with a corner of 35.
  ui_kit::AddPanel(object.transform(), "Face", {.size = place.size - engine::Vec2{2 * kRimWidth, 2 * kRimWidth}}, kFace,
                   kCorner - kRimWidth);
  ui_kit::AddPanel(object.transform(), "Well", {.position = {0, -size * 0.06f}, .size = {size * 0.78f, size * 0.62f}},
                   view_kit::kWell, size * 0.2f);

  engine::ui::Image* picture = view_kit::IconImage(object.transform(), "Icon", icon, {.position = {0, 4}, .size = {size * 0.76f, size * 0.76f}});
  made.icon = picture;
  // Without an animation name the icon stays a still picture and gets none of these components.
  if (!animation.empty()) {
    engine::GameObject& iconObject = picture->gameObject();
    // Created first, because the follower and the idle player below both point to it.
    auto* skeleton = iconObject.AddComponent<engine::anim::SkeletonAnimation>(kSkeleton);
    iconObject.AddComponent<UiBoneFollower>()->skeleton = skeleton;
    auto* idle = iconObject.AddComponent<RunAnimBtHome>();
    idle->anim = skeleton;
    idle->nameAnim = std::move(animation);
  }

  // At size 150 the caption's centre is at -101 and its top at -76, one unit under the button's
  // edge.
  engine::ui::Image* label = ui_kit::AddPanel(group, "Caption", {.position = {0, -size / 2 - 26}, .size = {size + 10, 50}},
                                              kCaptionBack, 25);
  view_kit::Label(label->transform(), "Label", {.size = {size, 50}}, std::move(caption), 36, ui_kit::kLightInk);

  if (!notiName.empty()) {
    // A child of the button, so it moves and scales with it. At size 150 its centre is at (65, 65)
    // and it reaches 16 units past the edges; the smaller red disc on it leaves a white ring 5
    // units wide.
    engine::ui::Image* dot = ui_kit::AddPanel(object.transform(), notiName, {.position = {size / 2 - 10, size / 2 - 10}, .size = {52, 52}},
                                              {1, 1, 1, 1}, 26);
    ui_kit::AddPanel(dot->transform(), "Dot", {.size = {42, 42}}, kDot, 21);
    ui_kit::RimIfFaint(*ui_kit::AddLabel(dot->transform(), "Mark", {.position = {0, 1}, .size = {42, 42}}, "!", 34, ui_kit::kWhite), kDot);
    made.noti = &dot->gameObject();
    made.noti->SetActive(false);
  }
  return made;
}

engine::ui::Text* BuildTimerFrame(engine::Transform& button) {
  engine::ui::Image* frame = ui_kit::AddPanel(button, "TimerFrame", {.position = {0, -home_layout::kSideButtonSize / 2 + 30}, .size = {138, 44}},
                                              kDot, 24);
  // HomeScreen finds the frame as this label's parent, so nothing may be put between the two.
  engine::ui::Text* text = view_kit::Label(frame->transform(), "TextTimer", {.size = {128, 44}}, "0h 0m", 30, ui_kit::kWhite);
  ui_kit::RimIfFaint(*text, kDot);
  frame->gameObject().SetActive(false);
  return text;
}

engine::GameObject* BuildLockedNotice(engine::Transform& parent, std::string_view name, const ui_kit::Placement& place,
                                      std::string text) {
  engine::ui::Image* rim = ui_kit::AddPanel(parent, name, place, kRim, place.size.y / 2);
  engine::GameObject& object = rim->gameObject();
  // Inactive before AnimNoti is added below, so the notice does not start while it is being built.
  object.SetActive(false);
  ui_kit::AddPanel(object.transform(), "Face", {.size = place.size - engine::Vec2{12, 12}}, kFace, place.size.y / 2 - 6);
  view_kit::IconImage(object.transform(), "Lock", ViewIcon::Lock,
                      {.position = {place.size.y * 0.55f, 0}, .size = {place.size.y * 0.6f, place.size.y * 0.6f}, .anchor = {0, 0.5f},
                       .pivot = ui_kit::kCentre});
  // The text begins right of the lock and ends 24 units before the right edge. For a 600 by 100
  // notice the lock covers 25 to 85, the text starts at 95, is 481 wide and has its centre at
  // 335.5.
  const float left = place.size.y * 0.95f;
  view_kit::Label(object.transform(), "Text",
                  {.position = {left + (place.size.x - left - 24) / 2, 0}, .size = {place.size.x - left - 24, place.size.y}, .anchor = {0, 0.5f},
                   .pivot = ui_kit::kCentre},
                  std::move(text), 36);
  // At zero width and height, being active alone shows nothing: the notice appears only once its
  // scale is raised.
  object.transform().setLocalScale({0, 0, 1});
  object.AddComponent<AnimNoti>();
  return &object;
}

}  // namespace boltbox::home_view
