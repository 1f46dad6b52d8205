/*
 * Builds the power-up popup in one of two forms that share a PopupBooster component: a shop form
 * with a coin and a video button, or an unlock form that hands over a gift. BuildPopupBooster
 * makes the window, sets the component up and passes it to the builder of the chosen form, which
 * lays out the panel, fills in the component's pointers and hooks the buttons. The unlock form's
 * names are painted words, which can be prepared earlier through idle work.
 */
#include <array>
#include <string>

#include "game/state/type_power_up.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/idle_work.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/kit/ui_layout.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/popup_booster.h"
#include "ui/popups/views/popup_views.h"
#include "ui/popups/views/view_kit.h"

namespace boltbox {
namespace {

using namespace view_kit;

constexpr engine::Vec2 kPanelSize{940, 1160};
constexpr engine::Vec2 kButtonSize{660, 160};
constexpr float kIconSize = 240;

// The gift form shows the power-up's name as a picture, indexed by TypePowerUp.
constexpr std::array<const char*, 3> kNames{"Hole", "Hammer", "Tool Box"};

void BuildShopForm(engine::Transform& panel, PopupBooster& popup, AnimationPopup& animation) {
  const Titled title = Ribbon(panel, 580, "Power-up");
  popup.textName = title.text;
  engine::ui::Button* close = CloseButton(panel);
  popup.icon = IconImage(panel, "Icon", ViewIcon::Hammer, {.position = {0, 270}, .size = {kIconSize, kIconSize}});
  popup.textDescription = Label(panel, "TextDescription", {.position = {0, 60}, .size = {840, 80}}, "A helping hand.", kBodyFontSize);
  const PricedButton buy = PriceButton(panel, popup_buttons::kBuyByCoin, "Buy", {.position = {0, -190}, .size = kButtonSize},
                                       ButtonStyle::Primary, 0);
  popup.textPrice = buy.price;
  engine::ui::Button* video = Button(panel, popup_buttons::kBuyByVideo, "Free", {.position = {0, -385}, .size = kButtonSize},
                                     ButtonStyle::Video, ViewIcon::Video)
                                  .button;
  OnTap(*buy.button, popup, &PopupBooster::OnTapBuyByCoin);
  OnTap(*video, popup, &PopupBooster::OnTapBuyByVideo);
  // Closing goes straight to the window's animation, while the two purchases go through the
  // popup's own handlers.
  OnTapClose(*close, animation);
  animation.transformsPartContent = {title.ribbon};
}

void BuildUnlockForm(engine::Transform& panel, PopupBooster& popup, AnimationPopup& animation) {
  engine::Engine& engine = engine::Engine::current();
  const Titled title = Ribbon(panel, 640, "New power-up!");
  for (const char* name : kNames) {
    const std::optional<engine::Sprite>& picture = ViewIcons::Of(engine).Name(name);
    // Stops at the first name that cannot be painted. Skipping it instead would shift the later
    // pictures to the wrong TypePowerUp index.
    if (!picture) break;
    popup.spriteNames.push_back(*picture);
  }
  popup.imgName = ui_kit::AddNode(panel, "ImgName", {.position = {0, 400}, .size = {400, 110}})
                      ->gameObject()
                      .AddComponent<engine::ui::Image>();
  // The name is only a picture, so it must not catch taps.
  popup.imgName->setRaycastTarget(false);
  // All three pictures or none: if only "Hole" could be painted, the list would hold one entry and
  // an index of 1 or 2 would run past it. An incomplete list is therefore emptied and the image
  // made fully transparent.
  if (popup.spriteNames.size() == kNames.size()) {
    popup.imgName->setSprite(popup.spriteNames.front());
    popup.imgName->SetNativeSize();
  } else {
    popup.spriteNames.clear();
    popup.imgName->setColor({1, 1, 1, 0});  // no font to paint the names with
  }
  popup.icon = IconImage(panel, "Icon", ViewIcon::Gift, {.position = {0, 175}, .size = {kIconSize, kIconSize}});
  // Kept as game objects because the animation's list below takes them along with the ribbon.
  engine::GameObject* stars[] = {
      &IconImage(panel, "Star", ViewIcon::Star, {.position = {-300, 215}, .size = {100, 100}})->gameObject(),
      &IconImage(panel, "Star", ViewIcon::Star, {.position = {300, 215}, .size = {100, 100}})->gameObject(),
  };
  popup.textDescription = Label(panel, "TextDescription", {.position = {0, -50}, .size = {840, 80}}, "A helping hand.", kBodyFontSize);
  engine::ui::Button* getIt = Button(panel, popup_buttons::kGetIt, "Get it", {.position = {0, -320}, .size = {600, 170}},
                                     ButtonStyle::Primary, ViewIcon::Gift)
                                  .button;
  OnTap(*getIt, popup, &PopupBooster::OnTapGetIt);
  animation.transformsPartContent = {title.ribbon, stars[0], stars[1]};
}

}  // namespace

void PaintPowerUpNamesWhenIdle(engine::Engine& engine) {
  // One job per name, so the painting can be spread over several idle moments. A job drops the
  // sprite it gets; the call is made for the picture ViewIcons keeps. The engine is captured by
  // reference and must outlive the queued jobs, while the name points at a string literal and
  // stays valid.
  for (const char* name : kNames) engine::IdleWork::Of(engine).Add([&engine, name] { ViewIcons::Of(engine).Name(name); });
}

PopupBooster* BuildPopupBooster(engine::Transform& canvas, bool isPopupUnlock) {
  Window window = BuildWindow(canvas, isPopupUnlock ? "PopupUnlockPowerUp" : "PopupBuyPowerUp", PopupAnimationType::scale,
                              {.size = kPanelSize});
  auto* popup = window.root->AddComponent<PopupBooster>();
  popup->isPopupUnlock = isPopupUnlock;
  ViewIcons* icons = &ViewIcons::Of(engine::Engine::current());
  // The callback holds a plain pointer, so the ViewIcons system has to live at least as long as
  // the popup. It is set for both forms, before either is laid out.
  popup->loadSprite = [icons](const std::string& path) { return icons->ForPath(path); };
  if (isPopupUnlock)
    BuildUnlockForm(window.panel->transform(), *popup, *window.animation);
  else
    BuildShopForm(window.panel->transform(), *popup, *window.animation);
  return popup;
}

}  // namespace boltbox
