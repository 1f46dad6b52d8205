/*
 * Builds an obstacle's tutorial page: a row of numbered pictures with arrows between them, a
 * hidden line about tied screws and two ways to close. The slots start without sprites; the page
 * component receives them together with callbacks into AssetPictures, through which it can
 * prefetch and load what they show. Both closing buttons act on the window's animation, and the
 * page is told once the closing has completed.
 */
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/popups/animation_popup.h"
#include "ui/popups/popup_tutorial_feature.h"
#include "ui/popups/views/asset_pictures.h"
#include "ui/popups/views/popup_tutorial_views.h"
#include "ui/popups/views/popup_views.h"
#include "ui/popups/views/view_kit.h"

namespace boltbox {
namespace {

using namespace view_kit;

constexpr float kPanelWidth = 1000;
constexpr float kPanelHeight = 820;
constexpr float kPictureY = 50;
constexpr float kGap = 44;  // between pictures, where the arrows sit
constexpr float kBadge = 64;

// Square pictures as large as the panel's width allows.
float PictureSide(int pictures) { return pictures <= 2 ? 380 : 280; }

}  // namespace

PopupTutorialFeature* BuildPopupTutorialFeature(engine::Transform& canvas, int pictures) {
  Window window = BuildWindow(canvas, "PopupTutorialFeature_" + std::to_string(pictures), PopupAnimationType::scale,
                              {.size = {kPanelWidth, kPanelHeight}});
  engine::Transform& panel = window.panel->transform();
  auto* page = window.root->AddComponent<PopupTutorialFeature>();
  AssetPictures* packaged = &AssetPictures::Of(engine::Engine::current());
  // Both callbacks use the same AssetPictures, so a picture requested through prefetchSprite is
  // collected by loadSprite instead of being read twice. The lambda returns a copy of the cached
  // sprite.
  page->loadSprite = [packaged](const std::string& path) { return packaged->ForPath(path); };
  page->prefetchSprite = [packaged](const std::string& path) { packaged->Prefetch(path); };

  const Titled ribbon = Ribbon(panel, 600, "Obstacle");
  page->textTitle = ribbon.text;
  ribbon.text->gameObject().setName("TextTitle");
  engine::ui::Button* close = CloseButton(panel);

  const float side = PictureSide(pictures);
  // The row is centred on the panel. Two pictures span 2 * 380 + 44 = 804, with centres at x =
  // -212 and 212; three span 3 * 280 + 88 = 928, with centres at -324, 0 and 324. Both fit the
  // width of 1000.
  const float span = pictures * side + (pictures - 1) * kGap;
  for (int i = 0; i < pictures; ++i) {
    const float x = -span / 2 + side / 2 + i * (side + kGap);
    auto* slot = ui_kit::AddNode(panel, "ImgTutorial" + std::to_string(i + 1), {.position = {x, kPictureY}, .size = {side, side}})
                     ->gameObject()
                     .AddComponent<engine::ui::Image>();
    slot->setRaycastTarget(false);
    // A child of the slot, so it moves and hides with its picture. Its centre sits 18 units inside
    // the top left corner, which lets the badge hang 14 units over each edge.
    auto* badge = ui_kit::AddPanel(slot->transform(), "Step", {.position = {-side / 2 + 18, side / 2 - 18}, .size = {kBadge, kBadge}},
                                   kPanelRim, kBadge / 2);
    Label(badge->transform(), "StepNumber", {.size = {kBadge, kBadge}}, std::to_string(i + 1), 40, kLightText);
    page->imgTutorial.emplace_back(slot);
    // allPart keeps the reading order, picture, arrow, picture, so it holds three entries for two
    // pictures and five for three.
    page->allPart.emplace_back(&slot->transform());
    if (i + 1 < pictures) {
      auto* arrow = Label(panel, "Arrow", {.position = {x + side / 2 + kGap / 2, kPictureY}, .size = {kGap + 20, 80}}, "›", 72);
      page->allPart.emplace_back(&arrow->transform());
    }
  }
  auto* rope = Label(panel, "TextRope", {.position = {0, kPictureY - side / 2 - 20}, .size = {900, 70}},
                     "Tied screws leave together, or not at all.", kBodyFontSize);
  // Hidden from the start; the page gets the object itself, so it can switch the line on.
  rope->gameObject().SetActive(false);
  page->textRope = &rope->gameObject();

  engine::ui::Button* gotIt = Button(panel, popup_buttons::kGotIt, "Got it", {.position = {0, -275}, .size = {520, 150}},
                                     ButtonStyle::Primary)
                                  .button;
  OnTapClose(*close, *window.animation);
  OnTapClose(*gotIt, *window.animation);
  window.animation->transformsPartContent = {ribbon.ribbon};
  window.animation->onCompleted = [target = engine::Ref<PopupTutorialFeature>(page)](bool opened) {
    // The callback runs after opening as well, hence the test of opened. The page is held through
    // a Ref and checked, since the callback belongs to the animation and not to the page.
    if (!opened && target) target->OnClosed();
  };
  return page;
}

}  // namespace boltbox
