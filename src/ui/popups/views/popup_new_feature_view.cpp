/*
 * Builds the window that announces a new obstacle: a picture in a round well, a name label that
 * starts empty and a "See how" button. Close and "See how" both just close the window through its
 * animation. The popup is told when that animation has finished, so whatever follows waits until
 * the window is out of the way.
 */
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/popup_new_feature.h"
#include "ui/popups/views/popup_tutorial_views.h"
#include "ui/popups/views/popup_views.h"
#include "ui/popups/views/view_kit.h"

namespace boltbox {
namespace {

using namespace view_kit;

constexpr engine::Vec2 kPanelSize{900, 980};
constexpr int kIconPixels = 300;

}  // namespace

PopupNewFeature* BuildPopupNewFeature(engine::Transform& canvas) {
  Window window = BuildWindow(canvas, "PopupNewFeature", PopupAnimationType::scale, {.size = kPanelSize});
  engine::Transform& panel = window.panel->transform();
  auto* popup = window.root->AddComponent<PopupNewFeature>();
  ViewIcons* icons = &ViewIcons::Of(engine::Engine::current());
  // Captures a plain pointer to the engine's icon set, which therefore has to outlive the popup.
  popup->loadSprite = [icons](const std::string& path) { return icons->ForPath(path, kIconPixels); };

  const Titled ribbon = Ribbon(panel, 640, "New obstacle!");
  engine::ui::Button* close = CloseButton(panel);
  // A radius of half the side makes the well a circle, with the 300-unit icon centred in it.
  ui_kit::AddPanel(panel, "IconWell", {.position = {0, 150}, .size = {380, 380}}, kWell, 190);
  popup->icon = IconImage(panel, "Icon", ViewIcon::Gift, {.position = {0, 150}, .size = {kIconPixels, kIconPixels}});
  popup->textName = Label(panel, "TextName", {.position = {0, -115}, .size = {800, 100}}, "", 80);
  engine::ui::Button* next = Button(panel, popup_buttons::kNext, "See how", {.position = {0, -320}, .size = {560, 160}},
                                    ButtonStyle::Primary)
                                 .button;
  OnTapClose(*close, *window.animation);
  OnTapClose(*next, *window.animation);
  window.animation->transformsPartContent = {ribbon.ribbon, &popup->icon->gameObject()};
  // The callback also runs after opening, when opened is true, and ignores that call; the
  // reference check covers a popup destroyed before the animation ends.
  window.animation->onCompleted = [target = engine::Ref<PopupNewFeature>(popup)](bool opened) {
    if (!opened && target) target->OnClosed();
  };
  return popup;
}

}  // namespace boltbox
