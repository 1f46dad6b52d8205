/*
 * Fits the tab cells to the menu's width, parks the side pages one page width away, and turns a
 * tap into a focus move plus either a page slide or a delayed notice. OnTapMenu cancels both named
 * timers before anything else, so a notice pending from an earlier tap cannot fire after a newer
 * one. OnTapMenu arms ShowComing, which arms OffComing, which calls OnTapMenu again with
 * currentIndex.
 */
#include "ui/home/menu_home.h"

#include "platform/engine/game_object.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/ui_shortcuts.h"
#include "platform/ui/canvas.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/rect_transform.h"
#include "ui/home/button_menu_home.h"
#include "ui/popups/animation_popup.h"

namespace boltbox {
namespace {

constexpr const char* kOffComing = "OffComing";
constexpr const char* kShowComing = "ShowComing";

}  // namespace

void MenuHome::Awake() {
  auto* own = gameObject().GetComponent<engine::ui::RectTransform>();
  const float pageWidth = canvasHome ? canvasHome->size().x : 0;
  float ownWidth = pageWidth;
  if (canvasHome) {
    canvasHome->Layout();
    if (const engine::ui::UiNode* node = canvasHome->FindNode(gameObject())) ownWidth = node->rect.size().x;
  }
  // Three cells share the width less kGridGap and keep their height: a width of 1080 gives (1080 -
  // 12) / 3 = 356.
  if (gridLayoutBt) gridLayoutBt->setCellSize({(ownWidth - kGridGap) / 3, gridLayoutBt->cellSize().y});
  // With the menu at x 0 and a page 1080 wide, posLeft goes to -1080 and posRight to 1080.
  const float x = (own ? own->anchoredPosition().x : 0) - pageWidth;
  if (posLeft) posLeft->setAnchoredPosition({x, 0});
  if (posRight) posRight->setAnchoredPosition({-x, 0});
  if (holderLeft) {
    holderLeft->setAnchoredPosition(posLeft ? posLeft->anchoredPosition() : engine::Vec2{x, 0});
    holderLeft->gameObject().SetActive(true);
  }
}

void MenuHome::OnTapMenu(int indexBt) {
  CancelInvoke(kOffComing);
  CancelInvoke(kShowComing);
  if (imgComing && imgComing->activeSelf()) imgComing->SetActive(false);

  // The cells have their places once the canvas has laid the grid out.
  if (canvasHome) canvasHome->Layout();
  for (std::size_t i = 0; i < listBtMenu.size(); ++i) {
    ButtonMenuHome* button = listBtMenu[i].get();
    if (!button) continue;
    const bool selected = static_cast<int>(i) == indexBt;
    if (selected && focusBt) {
      // A focus tween still running from the last tap would keep pulling x towards the old cell.
      engine::tween::Kill(engine::Ref<engine::Object>(focusBt.get()));
      const auto* cell = button->gameObject().GetComponent<engine::ui::RectTransform>();
      if (cell)
        engine::tween::AnchoredPositionX(*focusBt, cell->anchoredPosition().x, kFocusSeconds)
            .SetEase(engine::tween::Ease::InSine);
    }
    button->UpdateUI(selected);
  }

  // The third tab is not stored, so OffComing has a real page to return to; storing it would bring
  // the notice back in a loop.
  if (indexBt != kComingTab) currentIndex = indexBt;
  if (popupReceiveReward && popupReceiveReward->gameObject().activeInHierarchy()) popupReceiveReward->OnHide();
  if (indexBt == kShopTab) {
    // The shop lies on the left, so the pages move right to bring it in.
    SlidePages(posRight ? posRight->anchoredPosition().x : 0);
  } else if (indexBt == kHomeTab) {
    SlidePages(posCenter ? posCenter->anchoredPosition().x : 0);
  } else {
    Invoke(kShowComing, kComingDelaySeconds, [this] { ShowComing(); });
  }
}

void MenuHome::OffComing() {
  OnTapMenu(currentIndex);
  if (imgComing) imgComing->SetActive(false);
}

void MenuHome::ShowComing() {
  if (imgComing) imgComing->SetActive(true);
  Invoke(kOffComing, kComingSeconds, [this] { OffComing(); });
}

void MenuHome::SlidePages(float x) {
  for (const auto& page : {holderMain, levelPreview}) {
    if (!page) continue;
    engine::tween::Kill(engine::Ref<engine::Object>(page.get()));
    engine::tween::AnchoredPositionX(*page, x, kSlideSeconds).SetEase(engine::tween::Ease::OutCirc);
  }
}

}  // namespace boltbox
