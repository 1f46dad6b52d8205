#pragma once
// The pieces the home screen's builder puts together (home_view.cpp), one builder each.
#include <string>
#include <string_view>

#include "ui/kit/ui_layout.h"
#include "ui/popups/views/view_icons.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Canvas;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace boltbox {

class IconWinStreak;
class PopupShop;
struct ConfigShop;
class LevelPreview;
struct ConfigStreak;
class MenuHome;

namespace home_view {

struct SideButton {
  engine::ui::Button* button = nullptr;
  engine::GameObject* noti = nullptr;  // a notice dot at the top-right corner, hidden
  engine::ui::Image* icon = nullptr;
};
// A cream button with a painted icon that plays `animation` now and then (none when empty: the
// icon's own animation is added by its owner), and its caption; with a notice dot called
// `notiName` when one is given.
SideButton BuildSideButton(engine::Transform& parent, std::string_view name, const ui_kit::Placement& place, ViewIcon icon,
                           std::string caption, std::string animation, std::string_view notiName = {});
// The win-streak icon on the streak button: the campaign's time left in a frame over the button's
// lower edge, the bar towards the next tier and the flame's own animation; inactive, fields filled.
IconWinStreak* DressStreakButton(const SideButton& button, const ConfigStreak& config);
// The cool-down label's frame over the lower edge of a side button; returns the label.
engine::ui::Text* BuildTimerFrame(engine::Transform& button);
// A bubble beside a side button telling when the feature opens; hidden, pops in when shown.
engine::GameObject* BuildLockedNotice(engine::Transform& parent, std::string_view name, const ui_kit::Placement& place,
                                      std::string text);

// The framed preview of the next level; its object is left inactive with every field filled,
// so activating it builds the preview.
LevelPreview* BuildLevelPreviewCard(engine::Transform& parent, engine::Transform& posCreate, float bottomReserve,
                                    float pixelsPerUnit);

struct TabBar {
  MenuHome* menu = nullptr;  // its object left inactive, fields filled but for the pages
  engine::ui::Button* tabs[3] = {};
};
TabBar BuildTabBar(engine::Transform& safeArea, engine::ui::Canvas& canvas, float bannerRoom);
// The third tab's notice, hidden.
engine::GameObject* BuildComingNotice(engine::Transform& safeArea, float bannerRoom);

// The shop tab's page: the shop's card between the top bar and the tab bar, its list scrolling.
PopupShop* BuildShopPage(engine::Transform& page, float bannerRoom, const ConfigShop& config);

}  // namespace home_view
}  // namespace boltbox
