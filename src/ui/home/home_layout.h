#pragma once
// Where the home screen's pieces sit, in canvas units of the 1080-wide canvas. The top of the page
// (bar, logo, feature buttons) hangs from the safe area's top and the bottom (play button, tab bar,
// the banner's room) stands on its bottom, so shorter screens only squeeze the level preview
// between them.
#include <string_view>

#include "platform/engine/math.h"

namespace boltbox::home_layout {

inline constexpr float kEdge = 24;
inline constexpr float kTopBarHeight = 150;
inline constexpr float kLogoY = -250, kLogoWidth = 820;
inline constexpr float kTopReserve = 350;  // bar and logo: the preview stays below

inline constexpr float kSideButtonSize = 150;
inline constexpr float kSideColumnX = 120;  // from the page's left and right edges
inline constexpr float kSideRowOneY = -470, kSideRowTwoY = -700;

inline constexpr float kBannerRoom = 150;  // kept free under the tab bar for the banner advert
inline constexpr float kTabBarHeight = 190;
inline constexpr engine::Vec2 kPlaySize{560, 180};
inline constexpr float kPlayGap = 40;  // between the tab bar and the play button
inline constexpr float kBottomReserve = kTabBarHeight + kPlayGap + 180 + 40;  // above the banner's room

inline constexpr engine::Vec2 kPreviewSize{660, 820};
inline constexpr float kPreviewRim = 26;
inline constexpr float kPreviewTop = 110;  // the frame's band over the picture, under the level ribbon

}  // namespace boltbox::home_layout

namespace boltbox::home_buttons {

inline constexpr std::string_view kPlay = "btPlay";
inline constexpr std::string_view kSetting = "btSetting";
inline constexpr std::string_view kLuckSpin = "btLuckSpin";
inline constexpr std::string_view kDailySignIn = "btDailySignIn";
inline constexpr std::string_view kDailySignInNotice = "notiDailySignIn";
inline constexpr std::string_view kSpinNotice = "notiSpin";
inline constexpr std::string_view kWinStreak = "btWinStreak";
inline constexpr std::string_view kRemoveAds = "btRemoveAds";
inline constexpr std::string_view kTabShop = "btTabShop";
inline constexpr std::string_view kTabHome = "btTabHome";
inline constexpr std::string_view kTabEvents = "btTabEvents";

}  // namespace boltbox::home_buttons
