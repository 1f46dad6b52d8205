/*
 * Builds the strip of three tabs along the bottom of the home screen and the bubble shown for the
 * third one. The bar is made inactive and its MenuHome receives the canvas, the focus plate, the
 * grid and the tab buttons here. The caller adds the page references, wires the taps and only then
 * activates it. A tab's place in the array is its index everywhere: in the returned buttons, in
 * the menu's list and in the number sent on a tap.
 */
#include <array>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/home/button_menu_home.h"
#include "ui/home/home_layout.h"
#include "ui/home/home_view_parts.h"
#include "ui/home/menu_home.h"
#include "ui/kit/palette.h"
#include "ui/kit/text_rim.h"
#include "ui/kit/touch_area.h"
#include "ui/popups/add_sound_click_for_button.h"
#include "ui/popups/views/view_kit.h"

namespace boltbox::home_view {
namespace {

using namespace home_layout;

constexpr engine::Color kBar = ui_kit::kNightBlue;
constexpr engine::Color kBarEdge{0.33f, 0.22f, 0.52f, 1};
constexpr engine::Color kFocus{0.27f, 0.33f, 0.52f, 1};
constexpr engine::Color kFocusEdge{0.98f, 0.62f, 0.20f, 1};
// Half the grid gap, so three cells and two spacings fill the canvas width: at 1080 wide with a
// gap of 30, 3 * 350 + 2 * 15 = 1080.
constexpr float kCellSpacing = MenuHome::kGridGap / 2;
constexpr int kIconPixels = 128;

struct Tab {
  std::string_view name;
  ViewIcon icon;
  const char* label;
};

}  // namespace

TabBar BuildTabBar(engine::Transform& safeArea, engine::ui::Canvas& canvas, float bannerRoom) {
  engine::ui::RectTransform* bar = ui_kit::AddStretched(safeArea, "TabBar");
  // Both anchors sit on the bottom edge, so in the size below, 0 means the full width of the safe
  // area and the second number is the real height. The bar is then lifted by the banner's room.
  bar->setAnchors({0, 0}, {1, 0});
  bar->setPivot({0.5f, 0});
  bar->setSizeDelta({0, kTabBarHeight});
  bar->setAnchoredPosition({0, bannerRoom});
  engine::GameObject& object = bar->gameObject();
  object.SetActive(false);
  object.AddComponent<engine::ui::Image>()->setColor(kBar);  // takes the taps between the tabs
  // Re-anchored from the middle of the top edge to its whole length, which turns the width of 0
  // into full width and keeps the 8 units of height.
  ui_kit::AddImage(object.transform(), "Edge", {.position = {0, 0}, .size = {0, 8}, .anchor = {0.5f, 1}}, kBarEdge)
      ->gameObject()
      .GetComponent<engine::ui::RectTransform>()
      ->setAnchors({0, 1}, {1, 1});

  const float cellHeight = kTabBarHeight - 20;
  // Anchored to the bar's left edge, so its x can be counted in cells from there; the width stays
  // 0 until the cell width is known further down.
  engine::ui::RectTransform* focus = ui_kit::AddNode(object.transform(), "FocusBt",
                                                     {.position = {0, 0}, .size = {0, cellHeight}, .anchor = {0, 0.5f}, .pivot = ui_kit::kCentre});
  focus->gameObject().AddComponent<engine::ui::Image>()->setColor(kFocusEdge);
  focus->gameObject().GetComponent<engine::ui::Image>()->setCornerRadius(40);
  focus->gameObject().GetComponent<engine::ui::Image>()->setRaycastTarget(false);
  ui_kit::AddStretched(focus->transform(), "Face")->setSizeDelta({-10, -10});
  // Fetches the face as child 0, so nothing may be added to the focus plate before it. Its size
  // delta of -10 leaves a 5-unit rim of the edge colour on each side.
  auto* face = focus->transform().GetChild(0)->gameObject().AddComponent<engine::ui::Image>();
  face->setColor(kFocus);
  face->setCornerRadius(36);
  face->setRaycastTarget(false);

  // Added after the focus plate, so icons and captions draw over it.
  engine::ui::RectTransform* grid = ui_kit::AddStretched(object.transform(), "Tabs");
  auto* layout = grid->gameObject().AddComponent<engine::ui::GridLayout>();
  layout->setConstraint(engine::ui::GridConstraint::FixedColumnCount, 3);
  layout->setSpacing({kCellSpacing, 0});
  layout->setChildAlignment({0.5f, 0.5f});
  layout->setCellSize({(canvas.size().x - MenuHome::kGridGap) / 3, cellHeight});

  TabBar made;
  // Added while the bar is inactive, so the fields below and the page fields set by
  // BuildHomeScreen are filled before the menu wakes.
  auto* menu = object.AddComponent<MenuHome>();
  menu->canvasHome = &canvas;
  menu->focusBt = focus;
  menu->gridLayoutBt = layout;
  ViewIcons& icons = ViewIcons::Of(engine::Engine::current());
  // Reordering these entries also means changing MenuHome::kHomeTab, which picks the coloured icon
  // and the focus position below.
  const std::array<Tab, 3> tabs{{{home_buttons::kTabShop, ViewIcon::Shop, "Shop"},
                                 {home_buttons::kTabHome, ViewIcon::House, "Home"},
                                 {home_buttons::kTabEvents, ViewIcon::Trophy, "Events"}}};
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    engine::ui::Image* cell = ui_kit::AddImage(grid->transform(), tabs[i].name, {.size = {100, cellHeight}}, {0, 0, 0, 0});
    engine::GameObject& tab = cell->gameObject();
    made.tabs[i] = tab.AddComponent<engine::ui::Button>();
    tab.AddComponent<AddSoundClickForButton>();
    ui_kit::AddTouchArea(tab.transform());
    engine::ui::Image* icon = ui_kit::AddPanel(tab.transform(), "Icon", {.position = {0, 20}, .size = {104, 104}}, {1, 1, 1, 1});
    view_kit::Label(tab.transform(), "Label", {.position = {0, -58}, .size = {260, 44}}, tabs[i].label, 34, ui_kit::kLightInk);
    auto* button = tab.AddComponent<ButtonMenuHome>();
    button->icon = &icon->gameObject();
    // Each button keeps both looks, muted and coloured; only the home tab starts coloured, to
    // agree with where the focus plate starts.
    button->spriteDf = icons.GetMuted(tabs[i].icon, kIconPixels);
    button->spriteAf = icons.Get(tabs[i].icon, kIconPixels);
    icon->setSprite(i == static_cast<std::size_t>(MenuHome::kHomeTab) ? button->spriteAf : button->spriteDf);
    menu->listBtMenu.emplace_back(button);
  }
  // Under the home tab from the start, so the first selection does not sweep across the bar.
  const float cellWidth = layout->cellSize().x;
  focus->setSizeDelta({cellWidth - 16, cellHeight});
  // The x is the centre of the home cell. With index 1, cells of 350 and spacing of 15 it is 365 +
  // 175 = 540, the middle of a 1080-wide bar.
  focus->setAnchoredPosition({MenuHome::kHomeTab * (cellWidth + kCellSpacing) + cellWidth / 2, 0});
  made.menu = menu;
  return made;
}

// The bubble hangs from the bottom-right corner, 24 units above the tab bar and 40 in from the
// side. A radius of half the height rounds its ends fully, and the 388 by 98 face leaves a 6-unit
// rim.
engine::GameObject* BuildComingNotice(engine::Transform& safeArea, float bannerRoom) {
  const engine::Vec2 size{400, 110};
  engine::ui::Image* rim = ui_kit::AddPanel(safeArea, "ImgComing",
                                            {.position = {-40, bannerRoom + kTabBarHeight + 24}, .size = size, .anchor = {1, 0}, .pivot = engine::Vec2{1, 0}},
                                            view_kit::kPanelRim, size.y / 2);
  engine::GameObject& object = rim->gameObject();
  ui_kit::AddPanel(object.transform(), "Face", {.size = size - engine::Vec2{12, 12}}, view_kit::kPanelFace, size.y / 2 - 6);
  view_kit::Label(object.transform(), "Text", {.size = {size.x - 40, size.y}}, "Coming soon!", 48);
  object.SetActive(false);
  return &object;
}

}  // namespace boltbox::home_view
