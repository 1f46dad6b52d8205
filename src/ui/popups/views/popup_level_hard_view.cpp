/*
 * Assembles the hard-level notice by hand, without the shared window: a dimmed backdrop, a banner
 * parked off the left edge and a warning icon scaled to nothing. The root is switched off first,
 * the pieces are hung under it, and the popup component is then given the icon, banner and
 * backdrop to work on.
 */
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/kit/ui_layout.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/popup_level_hard.h"
#include "ui/popups/views/popup_views.h"
#include "ui/popups/views/view_kit.h"

namespace boltbox {
namespace {

using namespace view_kit;

constexpr engine::Color kBannerRim{0.55f, 0.10f, 0.16f, 1};
constexpr engine::Color kBanner{0.86f, 0.20f, 0.26f, 1};
constexpr engine::Vec2 kBannerSize{1000, 200};
constexpr float kBannerStartX = -PopupLevelHard::kBannerOutX;  // off the left edge until it slides in
constexpr float kIconY = 300;
constexpr float kIconSize = 300;
constexpr float kBackdropAlpha = 0.5f;  // the pulse takes it from here

}  // namespace

// The notice has no panel: the banner crosses the screen over a pulsing backdrop.
PopupLevelHard* BuildPopupLevelHard(engine::Transform& canvas) {
  engine::GameObject* root = engine::Engine::current().CreateObject("PopupLevelHard", &canvas);
  // Inactive while the pieces are put together, so nothing shows before the references at the end
  // are set. It is not switched on again here, so the popup is returned inactive.
  root->SetActive(false);
  root->AddComponent<engine::ui::RectTransform>()->Stretch();
  auto* bg = ui_kit::AddStretched(root->transform(), "Bg")->gameObject().AddComponent<engine::ui::Image>();
  bg->setColor({kBackdrop.r, kBackdrop.g, kBackdrop.b, kBackdropAlpha});
  engine::ui::RectTransform* content = ui_kit::AddNode(root->transform(), "Content", {.size = {1080, 1920}});

  auto* banner = ui_kit::AddPanel(content->transform(), "NotiHard", {.position = {kBannerStartX, 0}, .size = kBannerSize},
                                  kBannerRim, 40);
  // The face is 24 units smaller each way, 976 by 176 inside 1000 by 200, which leaves a 12-unit
  // rim showing all round.
  auto* face = ui_kit::AddPanel(banner->transform(), "Face", {.size = kBannerSize - engine::Vec2{24, 24}}, kBanner, 30);
  Label(face->transform(), "Title", {.size = {kBannerSize.x - 80, 150}}, "Hard level!", 110, kLightText);
  engine::ui::Image* icon = IconImage(content->transform(), "IconHard", ViewIcon::Warning,
                                      {.position = {0, kIconY}, .size = {kIconSize, kIconSize}});
  // Zero scale hides the icon while its place and size are already laid out; it shows only once
  // something scales it up.
  icon->transform().setLocalScale({0, 0, 0});

  auto* animation = root->AddComponent<AnimationPopup>();
  animation->animationType = PopupAnimationType::none;
  animation->fitToScreen = false;  // the banner crosses the screen; it fits any screen as it is
  animation->background = bg;
  animation->content = content;
  auto* popup = root->AddComponent<PopupLevelHard>();
  popup->iconHard = &icon->gameObject();
  popup->notiHard = &banner->gameObject();
  popup->bg = bg;
  return popup;
}

}  // namespace boltbox
