/*
 * Builds the rating window: a question, a row of tappable stars and a submit button that starts
 * disabled. Each star starts with the empty picture and reports its index to the popup, which
 * holds both star pictures and the list of star buttons. Submit and close are bound to the popup's
 * own methods.
 */
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/kit/touch_area.h"
#include "ui/kit/ui_layout.h"
#include "ui/popups/add_sound_click_for_button.h"
#include "ui/popups/animation_button.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/popup_ratting.h"
#include "ui/popups/views/disabled_look.h"
#include "ui/popups/views/popup_views.h"
#include "ui/popups/views/view_kit.h"

namespace boltbox {
namespace {

using namespace view_kit;

constexpr engine::Vec2 kPanelSize{860, 860};
constexpr float kStarSize = 150, kStarStep = 172, kStarsY = -10;
constexpr int kStarPixels = 160;

}  // namespace

PopupRatting* BuildPopupRatting(engine::Transform& canvas) {
  Window window = BuildWindow(canvas, "PopupRatting", PopupAnimationType::scale, {.size = kPanelSize});
  engine::Transform& panel = window.panel->transform();
  auto* popup = window.root->AddComponent<PopupRatting>();
  ViewIcons& icons = ViewIcons::Of(engine::Engine::current());
  popup->ratedStar = icons.Get(ViewIcon::Star, kStarPixels);
  popup->defaultStar = icons.Get(ViewIcon::StarEmpty, kStarPixels);

  const Titled title = Ribbon(panel, 520, "Rate us");
  engine::ui::Button* close = CloseButton(panel);
  OnTap(*close, *popup, &PopupRatting::BtClose);
  Label(panel, "Question", {.position = {0, 230}, .size = {760, 90}}, "Enjoying boltbox?", 64);
  Label(panel, "Hint", {.position = {0, 150}, .size = {760, 70}}, "Tap a star to tell us how we are doing.", 40);

  // The 5 here and the i - 2 below centre a row of five, so PopupRatting::kStars has to agree with
  // them. The centres run from -344 to 344 in steps of 172, which leaves 22 between stars 150
  // wide.
  engine::ui::RectTransform* stars = ui_kit::AddNode(panel, "Stars", {.position = {0, kStarsY}, .size = {5 * kStarStep, kStarSize}});
  for (int i = 0; i < PopupRatting::kStars; ++i) {
    // Object names count from 1 while the index passed on a tap counts from 0: the third star's
    // name ends in 3 and it reports 2.
    const std::string name = std::string(popup_buttons::kStarPrefix) + std::to_string(i + 1);
    // White leaves the sprite's own colours unchanged.
    engine::ui::Image* face = ui_kit::AddImage(stars->transform(), name,
                                               {.position = {(i - 2) * kStarStep, 0}, .size = {kStarSize, kStarSize}}, {1, 1, 1, 1});
    face->setSprite(popup->defaultStar);
    engine::GameObject& object = face->gameObject();
    // A star is a bare picture made into a button, so the press animation, click sound and touch
    // area are attached by hand here.
    auto* button = object.AddComponent<engine::ui::Button>();
    object.AddComponent<AnimationButton>();
    object.AddComponent<AddSoundClickForButton>();
    ui_kit::AddTouchArea(object.transform());
    // The index is captured by value, so each star keeps its own number after the loop has moved
    // on.
    button->AddListener([target = engine::Ref<PopupRatting>(popup), i] {
      if (target) target->OnRateTapped(i);
    });
    popup->listRateButtons.emplace_back(button);
  }

  popup->btSubmit = Button(panel, popup_buttons::kSubmit, "Submit", {.position = {0, -250}, .size = {480, 150}}, ButtonStyle::Primary).button;
  // No star has been chosen when the window opens, so there is nothing to submit yet.
  popup->btSubmit->setInteractable(false);
  popup->btSubmit->gameObject().AddComponent<DisabledLook>();
  OnTap(*popup->btSubmit, *popup, &PopupRatting::Submit);

  window.animation->transformsPartContent = {title.ribbon, &stars->gameObject()};
  return popup;
}

}  // namespace boltbox
