/*
 * Builds the out-of-lives window: a heart with the life count, a countdown to the next life, and
 * two ways to get lives, a priced refill and a video button. The caller supplies the health bar
 * and says whether the home screen is showing, and both are stored on the popup before its widgets
 * are made. All three taps go to the popup's own methods.
 */
#include "ui/hud/health_bar.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/kit/ui_layout.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/popup_out_live.h"
#include "ui/popups/views/popup_out_live_tuning.h"
#include "ui/popups/views/popup_views.h"
#include "ui/popups/views/view_kit.h"

namespace boltbox {
namespace {

using namespace view_kit;

constexpr engine::Vec2 kPanelSize{900, 1100};
constexpr engine::Vec2 kButtonSize{680, 160};

}  // namespace

PopupOutLive* BuildPopupOutLive(engine::Transform& canvas, HealthBar& healthBar, bool inHome) {
  Window window = BuildWindow(canvas, "PopupOutLive", PopupAnimationType::moveDown, {.size = kPanelSize});
  engine::Transform& panel = window.panel->transform();
  auto* popup = window.root->AddComponent<PopupOutLive>();
  popup->inHome = inHome;
  // Only the address is kept, so the health bar must stay alive for as long as the popup uses it.
  popup->healthBar = &healthBar;

  const Titled title = Ribbon(panel, 540, "Out of lives");
  engine::ui::Button* close = CloseButton(panel);
  popup->btClose = &close->gameObject();

  engine::ui::Image* heart = IconImage(panel, "ViewHeart", ViewIcon::Heart, {.position = {0, 265}, .size = {300, 300}});
  popup->viewHeart = &heart->gameObject();
  popup->imageHeart = heart;
  popup->spriteAf = ViewIcons::Of(engine::Engine::current()).Get(ViewIcon::HeartFull);
  // The count is a child of the heart, so it moves and scales with it.
  popup->textHeart = &Label(heart->transform(), "TextHeart", {.position = {0, 20}, .size = {180, 130}}, "0", 110, kLightText)
                          ->gameObject();

  // Groups the caption and the time under one object, so the opening animation can treat them as a
  // single part.
  engine::GameObject* clock = &ui_kit::AddNode(panel, "Clock", {.position = {0, 10}, .size = {700, 180}})->gameObject();
  Label(clock->transform(), "Caption", {.position = {0, 50}, .size = {700, 70}}, "Next life in", 50);
  popup->textTime = Label(clock->transform(), "TextTime", {.position = {0, -40}, .size = {400, 100}}, "00:00", 88);

  const PricedButton refill = PriceButton(panel, popup_buttons::kRefill, "Refill", {.position = {0, -210}, .size = kButtonSize},
                                          ButtonStyle::Primary, kRefillPrice);
  popup->btRefill = refill.button;
  popup->textPriceRefill = refill.price;
  // Sits 195 below refill; with both 160 high that leaves a gap of 35.
  popup->btMoreLife = Button(panel, popup_buttons::kMoreLife, "+1 life", {.position = {0, -405}, .size = kButtonSize},
                             ButtonStyle::Video, ViewIcon::Video)
                          .button;
  OnTap(*popup->btRefill, *popup, &PopupOutLive::OnTapRefill);
  OnTap(*popup->btMoreLife, *popup, &PopupOutLive::OnTapMoreLife);
  // Close goes through the popup and not straight to the window animation, so the popup has its
  // say before anything closes.
  OnTap(*close, *popup, &PopupOutLive::OnTapClose);

  window.animation->transformsPartContent = {title.ribbon, clock};
  return popup;
}

}  // namespace boltbox
