/*
 * Builds the window that asks the player to spend a life: a heart marked -1, a line of text and a
 * Yes button on a panel that scales in. The window comes first, the popup component goes on its
 * root, the widgets go on its panel, and the popup is returned once the opening animation has its
 * list of parts.
 */
#include <string>

#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/popup_confirm_heart.h"
#include "ui/popups/views/popup_views.h"
#include "ui/popups/views/view_kit.h"

namespace boltbox {
namespace {

using namespace view_kit;

constexpr engine::Vec2 kPanelSize{860, 800};

}  // namespace

PopupConfirmHeart* BuildPopupConfirmHeart(engine::Transform& canvas, std::string_view title) {
  Window window = BuildWindow(canvas, "PopupConfirmHeart", PopupAnimationType::scale, {.size = kPanelSize});
  engine::Transform& panel = window.panel->transform();
  auto* popup = window.root->AddComponent<PopupConfirmHeart>();

  const Titled ribbon = Ribbon(panel, 500, std::string(title));
  CloseButton(panel);
  engine::ui::Image* heart = IconImage(panel, "Heart", ViewIcon::Heart, {.position = {0, 140}, .size = {250, 250}});
  Label(heart->transform(), "Cost", {.position = {0, 16}, .size = {170, 110}}, "-1", 96, kLightText);
  Label(panel, "Body", {.position = {0, -70}, .size = {760, 80}}, "This costs one life.", kBodyFontSize);
  Button(panel, popup_buttons::kConfirm, "Yes", {.position = {0, -240}, .size = {520, 150}}, ButtonStyle::Primary);

  // The cost label is a child of the heart, so listing the heart's object carries the "-1" along
  // with it.
  window.animation->transformsPartContent = {ribbon.ribbon, &heart->gameObject()};
  return popup;
}

}  // namespace boltbox
