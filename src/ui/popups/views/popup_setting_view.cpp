/*
 * Builds the settings popup: four slide toggles in a grid, with two alternative groups of buttons
 * below them. ToggleCell makes a cell and returns its BtSlideSetting, which the builder stores in
 * the popup and whose Button it then wires to the matching tap handler. The lower groups are
 * handed over as belowHome and belowNormal, and the popup also receives the panel itself as its
 * content. Both groups are laid out for the same part of the panel, so they are meant to be shown
 * one at a time.
 */
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/kit/touch_area.h"
#include "ui/kit/ui_layout.h"
#include "ui/popups/add_sound_click_for_button.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/bt_slide_setting.h"
#include "ui/popups/popup_setting.h"
#include "ui/popups/views/popup_views.h"
#include "ui/popups/views/view_kit.h"

namespace boltbox {
namespace {

using namespace view_kit;

// Four toggles in two rows of two: four rows would not leave each its full touch area in the 775 the
// popup has in play.
constexpr float kPanelWidth = 860;
constexpr engine::Vec2 kCellSize{392, 150};
// Cell centres sit 204 either side of the middle, so cells 392 wide leave 16 between the columns
// and 30 to each panel edge. The row step of 176 leaves 26 between cells 150 high.
constexpr float kCellX = 204, kFirstRowY = -245, kRowStep = 176;
constexpr engine::Vec2 kTrackSize{150, 72};
constexpr float kKnobSize = 60;
// How far the knob's centre moves from the track's centre: (150 - 72) / 2 = 39. That is the centre
// of the track's round end, so the 60-wide knob stops 6 short of the edge.
constexpr float kKnobTravel = (kTrackSize.x - kTrackSize.y) / 2;
constexpr engine::Color kTrackOff{0.60f, 0.64f, 0.74f, 1};
constexpr engine::Color kTrackOn{0.36f, 0.78f, 0.38f, 1};
constexpr engine::Color kKnob{1, 1, 1, 1};
constexpr engine::Color kKnobShadow{0, 0, 0, 0.22f};
constexpr engine::Color kLinkInk{0.33f, 0.22f, 0.52f, 1};

// Places an item by its centre, measured from the middle of the parent's top edge. Negative y goes
// down, so y = -245 is 245 below the top, and the offset holds when the panel's height changes.
ui_kit::Placement FromTop(float y, engine::Vec2 size, float x = 0) {
  return {.position = {x, y}, .size = size, .anchor = {0.5f, 1}, .pivot = ui_kit::kCentre};
}

// A cell with a picture, a name over a slide toggle; the toggle's track is the button.
BtSlideSetting* ToggleCell(engine::Transform& panel, int column, int row, std::string_view buttonName, ViewIcon icon,
                           std::string label) {
  const float x = column == 0 ? -kCellX : kCellX;
  // The cell's name swaps the first two characters of the button's name for "Row", as "btFoo"
  // would give "RowFoo". The button name therefore needs at least two characters, or substr
  // throws.
  engine::Transform& cell =
      ui_kit::AddPanel(panel, "Row" + std::string(buttonName.substr(2)), FromTop(kFirstRowY - row * kRowStep, kCellSize, x),
                       kWell, 44)
          ->transform();
  IconImage(cell, "Icon", icon, {.position = {-138, 0}, .size = {84, 84}});
  // With the pivot on its left edge the label starts at -88, just right of the picture, which ends
  // at -96. Its box ends at y = 4, exactly where the track below begins.
  Label(cell, "Label", {.position = {-88, 34}, .size = {276, 60}, .anchor = ui_kit::kCentre, .pivot = engine::Vec2{0, 0.5f}},
        std::move(label), 40, kInk, engine::ui::TextAlign::Left);

  // This image is fully transparent and carries the button, the click sound and the toggle. The
  // colours that show are the BgOff and BgOn panels added under it.
  engine::ui::Image* track = ui_kit::AddImage(cell, buttonName, {.position = {60, -32}, .size = kTrackSize}, {0, 0, 0, 0});
  engine::GameObject& object = track->gameObject();
  object.AddComponent<engine::ui::Button>();
  object.AddComponent<AddSoundClickForButton>();
  ui_kit::AddTouchArea(object.transform());
  auto* toggle = object.AddComponent<BtSlideSetting>();
  const float radius = kTrackSize.y / 2;
  toggle->bgOff = &ui_kit::AddPanel(object.transform(), "BgOff", {.size = kTrackSize}, kTrackOff, radius)->gameObject();
  toggle->bgOn = &ui_kit::AddPanel(object.transform(), "BgOn", {.size = kTrackSize}, kTrackOn, radius)->gameObject();
  // The two stops are empty nodes that only mark positions. The knob is created at the left one,
  // so a change to the travel has to reach all three.
  toggle->posLeft = ui_kit::AddNode(object.transform(), "PosLeft", {.position = {-kKnobTravel, 0}, .size = {0, 0}});
  toggle->posRight = ui_kit::AddNode(object.transform(), "PosRight", {.position = {kKnobTravel, 0}, .size = {0, 0}});
  // The knob carries its shadow along: both are children of the moving node.
  engine::ui::RectTransform* knob =
      ui_kit::AddNode(object.transform(), "Circle", {.position = {-kKnobTravel, 0}, .size = {kKnobSize, kKnobSize}});
  ui_kit::AddPanel(knob->transform(), "Shadow", {.position = {3, -5}, .size = {kKnobSize, kKnobSize}}, kKnobShadow, kKnobSize / 2);
  ui_kit::AddPanel(knob->transform(), "Face", {.size = {kKnobSize, kKnobSize}}, kKnob, kKnobSize / 2);
  toggle->circle = knob;
  return toggle;
}

}  // namespace

PopupSetting* BuildPopupSetting(engine::Transform& canvas, std::string privacyAddress) {
  Window window = BuildWindow(canvas, "PopupSetting", PopupAnimationType::scale,
                              {.size = {kPanelWidth, PopupSetting::kHomeHeight}});
  engine::Transform& panel = window.panel->transform();
  auto* popup = window.root->AddComponent<PopupSetting>();
  popup->content = window.panel;
  popup->privacyAddress = std::move(privacyAddress);

  const Titled title = Ribbon(panel, 520, "Settings");
  OnTapClose(*CloseButton(panel), *window.animation);
  popup->slideMusic = ToggleCell(panel, 0, 0, popup_buttons::kMusic, ViewIcon::Music, "Music");
  popup->slideSound = ToggleCell(panel, 1, 0, popup_buttons::kSound, ViewIcon::Sound, "Sound");
  popup->slideVibrate = ToggleCell(panel, 0, 1, popup_buttons::kVibrate, ViewIcon::Vibrate, "Vibration");
  popup->slideColorBlindAid = ToggleCell(panel, 1, 1, popup_buttons::kColorBlindAid, ViewIcon::Palette, "Colour-blind aid");
  // ToggleCell puts the Button and the BtSlideSetting on the same object, which is why the lookup
  // from the toggle can be dereferenced directly.
  OnTap(*popup->slideMusic->gameObject().GetComponent<engine::ui::Button>(), *popup, &PopupSetting::OnTapMusic);
  OnTap(*popup->slideSound->gameObject().GetComponent<engine::ui::Button>(), *popup, &PopupSetting::OnTapSound);
  OnTap(*popup->slideVibrate->gameObject().GetComponent<engine::ui::Button>(), *popup, &PopupSetting::OnTapVibrate);
  OnTap(*popup->slideColorBlindAid->gameObject().GetComponent<engine::ui::Button>(), *popup, &PopupSetting::OnTapColorBlindAid);

  // This group covers 565 to 715 below the panel's top and BelowNormal covers 550 to 890, so the
  // two would overlap if both were active. Each has a rate button with the same name, so a search
  // by name has to start from the right group.
  engine::Transform& belowHome = ui_kit::AddNode(panel, "BelowHome", FromTop(-640, {kPanelWidth - 100, 150}))->transform();
  OnTap(*Button(belowHome, popup_buttons::kRate, "Rate us", {.position = {-192, 0}, .size = {368, 140}}, ButtonStyle::Primary,
                ViewIcon::Star)
             .button,
        *popup, &PopupSetting::BtRate);
  OnTap(*Button(belowHome, popup_buttons::kHome, "Home", {.position = {192, 0}, .size = {368, 140}}, ButtonStyle::Secondary,
                ViewIcon::House)
             .button,
        *popup, &PopupSetting::OnTapHome);
  popup->belowHome = &belowHome.gameObject();

  engine::Transform& belowNormal = ui_kit::AddNode(panel, "BelowNormal", FromTop(-720, {kPanelWidth - 100, 340}))->transform();
  OnTap(*Button(belowNormal, popup_buttons::kRate, "Rate us", {.position = {0, 90}, .size = {560, 140}}, ButtonStyle::Primary,
                ViewIcon::Star)
             .button,
        *popup, &PopupSetting::BtRate);
  engine::ui::Image* link = ui_kit::AddImage(belowNormal, popup_buttons::kPrivacy, {.position = {0, -95}, .size = {440, 70}}, {0, 0, 0, 0});
  Label(link->transform(), "Label", {.size = {440, 70}}, "Privacy policy", 40, kLinkInk);
  ui_kit::AddPanel(link->transform(), "Underline", {.position = {0, -26}, .size = {270, 4}}, kLinkInk, 2);
  auto* privacy = link->gameObject().AddComponent<engine::ui::Button>();
  link->gameObject().AddComponent<AddSoundClickForButton>();
  ui_kit::AddTouchArea(link->transform());
  // The listener holds a Ref and checks it, so a tap after the popup is gone does nothing. The
  // address is read from the popup at the moment of the tap, not captured here.
  privacy->AddListener([target = engine::Ref<PopupSetting>(popup)] {
    if (target) target->OnTapPrivacy(target->privacyAddress);
  });
  popup->belowNormal = &belowNormal.gameObject();

  window.animation->transformsPartContent = {title.ribbon};
  return popup;
}

}  // namespace boltbox
