/*
 * Assembles the whole home screen and wires it together. BuildHomeScreen lays out the sliding
 * pages first, then the top bar, tab bar and popups, so that later parts draw over earlier ones.
 * Components that start work on waking are created on inactive objects, receive their references
 * and listeners, and are switched on at the very end, with HomeScreen last. Taps reach HomeScreen
 * and MenuHome through weak references. The room kept for the banner is worked out once and passed
 * to the parts that stand on the bottom edge.
 */
#include "ui/home/home_view.h"

#include <string>

#include "game/audio/sound_controller.h"
#include "game/state/config_loader.h"
#include "game/state/helper.h"
#include "game/state/service_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/render/render_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/home/home_layout.h"
#include "ui/home/home_screen.h"
#include "ui/home/home_view_parts.h"
#include "ui/home/level_preview.h"
#include "ui/home/menu_home.h"
#include "ui/home/run_anim_bt_home.h"
#include "ui/home/ui_bone_follower.h"
#include "ui/hud/hud_views.h"
#include "ui/hud/view_coin.h"
#include "ui/kit/logo.h"
#include "services/shop/shop_store.h"
#include "ui/popups/icon_win_streak.h"
#include "ui/popups/popup_out_live.h"
#include "ui/popups/popup_shop.h"
#include "ui/popups/popup_win_streak.h"
#include "ui/popups/views/popup_views.h"
#include "ui/popups/views/view_kit.h"

namespace boltbox {
namespace {

// The packs the run's store sells; read from the shipped file when the home is built without one.
ConfigShop HomeShopConfig() {
  if (ShopStore::instance) return ShopStore::instance->configShop;
  auto loaded = LoadConfigRecord<ConfigShop>("config_shop");
  if (loaded.record) return *loaded.record;
  // A config that fails to load does not stop the home from being built: the error is logged and
  // the shop page gets an empty record.
  engine::LogError("home: " + loaded.error + "; the shop page has no packs");
  return {};
}

using namespace home_layout;

template <class Handler>
void OnClick(engine::ui::Button* button, HomeScreen& home, Handler handler) {
  if (!button) return;
  // The listener holds a weak reference, so a tap that arrives after the home screen is destroyed
  // does nothing. A missing button is skipped above, which lets callers pass one without checking.
  button->AddListener([target = engine::Ref<HomeScreen>(&home), handler] {
    if (HomeScreen* screen = target.get()) (screen->*handler)();
  });
}

// Places a node by its centre, measured from the top edge, so y is negative going down. An anchorX
// of 0 counts x from the left edge, 0.5 from the middle and 1 from the right, where x must be
// negative to stay on screen.
ui_kit::Placement FromTop(float x, float y, engine::Vec2 size, float anchorX) {
  return {.position = {x, y}, .size = size, .anchor = {anchorX, 1}, .pivot = ui_kit::kCentre};
}

// A node without size that only marks a spot for the menu.
engine::ui::RectTransform* Marker(engine::Transform& parent, std::string_view name) {
  return ui_kit::AddNode(parent, name, {.size = {0, 0}});
}

struct TopBar {
  HealthBar* healthBar = nullptr;
  engine::ui::Button* setting = nullptr;
  ViewCoin* viewCoin = nullptr;
};

TopBar BuildTopBar(engine::Transform& safeArea) {
  engine::ui::RectTransform* band = ui_kit::AddStretched(safeArea, "BgTop");
  // Pinned to the top edge at full width, with the pivot on that edge so the height grows
  // downwards.
  band->setAnchors({0, 1}, {1, 1});
  band->setPivot({0.5f, 1});
  band->setSizeDelta({0, kTopBarHeight});
  band->gameObject().AddComponent<engine::ui::Image>()->setColor({0.16f, 0.19f, 0.27f, 0.9f});
  engine::Transform& top = band->transform();
  // Shares the spare height equally above and below the counters: a bar of 160 with counters of 80
  // would give -40.
  const float y = -(kTopBarHeight - hud::kCounterSize.y) / 2;
  TopBar bar;
  bar.healthBar = hud::BuildHealthBar(top, {.position = {kEdge, y}, .size = hud::kCounterSize, .anchor = {0, 1}});
  bar.viewCoin = hud::BuildViewCoin(top, {.position = {kEdge + hud::kCounterSize.x + 20, y}, .size = hud::kCounterSize, .anchor = {0, 1}});
  bar.setting = view_kit::Button(top, home_buttons::kSetting, "",
                                 {.position = {-kEdge - 55, -kTopBarHeight / 2}, .size = {110, 110}, .anchor = {1, 1}, .pivot = ui_kit::kCentre},
                                 view_kit::ButtonStyle::Secondary, ViewIcon::Gear)
                    .button;
  return bar;
}

// The play button breathes now and then; its press swell stays the button's own.
engine::ui::Button* BuildPlay(engine::Transform& page, float bannerRoom) {
  // The skeleton moves this holder while the button inside keeps its own press scale, so the two
  // effects combine instead of overwriting each other. The pivot is the centre, hence the half
  // height added to the offset: with no banner, a tab bar of 200, a gap of 30 and a height of 180,
  // the centre lies at 320.
  engine::ui::RectTransform* holder =
      ui_kit::AddNode(page, "PlayPulse", {.position = {0, bannerRoom + kTabBarHeight + kPlayGap + kPlaySize.y / 2}, .size = kPlaySize, .anchor = {0.5f, 0},
                                          .pivot = ui_kit::kCentre});
  const view_kit::LabelledButton play =
      view_kit::Button(holder->transform(), home_buttons::kPlay, "Play", {.size = kPlaySize}, view_kit::ButtonStyle::Action);
  if (play.label) play.label->setFontSize(88);
  engine::GameObject& object = holder->gameObject();
  auto* skeleton = object.AddComponent<engine::anim::SkeletonAnimation>("home_button");
  // The follower and the idle runner share one skeleton, so it has to be added before both.
  object.AddComponent<UiBoneFollower>()->skeleton = skeleton;
  auto* idle = object.AddComponent<RunAnimBtHome>();
  idle->anim = skeleton;
  idle->nameAnim = "pulse";
  return play.button;
}

}  // namespace

HomeScreen* BuildHomeScreen(engine::Engine& engine) {
  const bool noAds = ServiceData::noAds();
  // Without ads the room is 0 and everything that stands on the bottom edge moves down by the
  // banner's height.
  const float bannerRoom = noAds ? 0 : kBannerRoom;
  const hud::ScreenCanvas root = hud::BuildScreenCanvas(engine, "CanvasHome");
  auto* canvas = root.canvas->GetComponent<engine::ui::Canvas>();
  engine::Transform& safe = *root.safeArea;

  engine::GameObject* homeObject = engine.CreateObject("HomeScreen", &root.canvas->transform());
  // Switched off before HomeScreen is added, so the component does not wake until the fields below
  // are filled.
  homeObject->SetActive(false);
  auto* home = homeObject->AddComponent<HomeScreen>();

  // The pages: the shop on the left of the home page, the preview sliding with them.
  engine::Transform& pages = ui_kit::AddStretched(safe, "Pages")->transform();
  engine::ui::RectTransform* posCenter = Marker(pages, "PosCenter");
  engine::ui::RectTransform* posLeft = Marker(pages, "PosLeft");
  engine::ui::RectTransform* posRight = Marker(pages, "PosRight");
  engine::ui::RectTransform* holderMain = ui_kit::AddStretched(pages, "HolderMain");
  // The shop page is a child of the home page's holder, so it travels with it; the preview is a
  // sibling and needs its own reference in the menu to slide along.
  engine::ui::RectTransform* holderLeft = ui_kit::AddStretched(holderMain->transform(), "HolderLeft");
  holderLeft->gameObject().SetActive(false);
  engine::Transform& page = holderMain->transform();

  ui_kit::AddLogo(page, "Logo", FromTop(0, kLogoY, {kLogoWidth, ui_kit::kLogoSize.y}, 0.5f));
  const engine::Vec2 side{kSideButtonSize, kSideButtonSize};
  const home_view::SideButton signIn = home_view::BuildSideButton(page, home_buttons::kDailySignIn, FromTop(kSideColumnX, kSideRowOneY, side, 0),
                                                                   ViewIcon::Calendar, "Daily", "shake", home_buttons::kDailySignInNotice);
  const home_view::SideButton spin = home_view::BuildSideButton(page, home_buttons::kLuckSpin, FromTop(kSideColumnX, kSideRowTwoY, side, 0),
                                                                 ViewIcon::Wheel, "Spin", "spin", home_buttons::kSpinNotice);
  // The right column mirrors the left by negating x and anchoring to the right edge. No animation
  // or notice name is passed, because DressStreakButton adds the flame's skeleton and its own dot.
  const home_view::SideButton streak = home_view::BuildSideButton(page, home_buttons::kWinStreak, FromTop(-kSideColumnX, kSideRowOneY, side, 1),
                                                                   ViewIcon::Flame, "Streak", "");
  const home_view::SideButton removeAds = home_view::BuildSideButton(
      page, home_buttons::kRemoveAds, FromTop(-kSideColumnX, kSideRowTwoY, side, 1), ViewIcon::NoAds, "No Ads", "animation");
  home->textTimer = home_view::BuildTimerFrame(spin.button->transform());
  engine::ui::Button* play = BuildPlay(page, bannerRoom);

  // Created outside the canvas: the preview's board is built in world space under this object, and
  // only its picture appears in the interface.
  engine::GameObject* posCreate = engine.CreateObject("PosCreate");
  LevelPreview* preview = home_view::BuildLevelPreviewCard(pages, posCreate->transform(), bannerRoom + kBottomReserve,
                                                            canvas->scaleFactor());
  // Under the home page, so the page's notices show over it.
  preview->transform().SetSiblingIndex(holderMain->transform().GetSiblingIndex());

  // Built before the shop page, which needs its coin counter, and after the pages, so they slide
  // beneath it.
  const TopBar top = BuildTopBar(safe);
  PopupShop* shop = home_view::BuildShopPage(holderLeft->transform(), bannerRoom, HomeShopConfig());
  shop->isShopHome = true;
  shop->viewCoin = top.viewCoin;
  home->popupShop = &shop->gameObject();
  home_view::TabBar tabs = home_view::BuildTabBar(safe, *canvas, bannerRoom);
  MenuHome& menu = *tabs.menu;
  menu.posCenter = posCenter;
  menu.posLeft = posLeft;
  menu.posRight = posRight;
  menu.holderMain = holderMain;
  menu.holderLeft = holderLeft;
  menu.levelPreview = ui_kit::RectOf(preview->gameObject());
  menu.imgComing = home_view::BuildComingNotice(safe, bannerRoom);

  // Without a Helper the notice falls back to the default config, the same fallback
  // DressStreakButton gets below, so the text and the button agree on the starting level.
  const int streakStart = Helper::instance ? Helper::instance->configStreak.levelStart : ConfigStreak{}.levelStart;
  const engine::Vec2 notice{430, 100};
  // Half the button, half the notice and 10 more put the bubble just beside the button: a column
  // at 100, a button of 150 and a notice of 430 give 100 + 75 + 215 + 10 = 400. The streak notice
  // uses the same sum with the signs reversed.
  home->notiUnlockSpin = home_view::BuildLockedNotice(
      page, "NotiUnlockSpin", FromTop(kSideColumnX + kSideButtonSize / 2 + notice.x / 2 + 10, kSideRowTwoY, notice, 0),
      "Opens at level " + std::to_string(HomeScreen::kLastLockedSpinLevel + 1));
  home->notiUnlockStreak = home_view::BuildLockedNotice(
      page, "NotiUnlockStreak", FromTop(-kSideColumnX - kSideButtonSize / 2 - notice.x / 2 - 10, kSideRowOneY, notice, 1),
      "Opens at level " + std::to_string(streakStart));

  // Popups hang from the canvas itself, not the safe area, so they can cover the full screen, and
  // being added late they draw over the bars.
  PopupOutLive* outLive = BuildPopupOutLive(root.canvas->transform(), *top.healthBar, /*inHome=*/true);
  // Built before the screen is activated: a win that sent the player home opens it at once.
  const ConfigStreak streakConfig = Helper::instance ? Helper::instance->configStreak : ConfigStreak{};
  IconWinStreak* streakIcon = home_view::DressStreakButton(streak, streakConfig);
  PopupWinStreak* winStreak = BuildPopupWinStreak(root.canvas->transform(), streakConfig);
  winStreak->iconWinStreak = streakIcon;
  home->popupWinStreak = &winStreak->gameObject();

  home->menuHome = &menu;
  home->notiSpin = spin.noti;
  home->notiDailySignIn = signIn.noti;
  home->popupOutLive = &outLive->gameObject();
  // Refers to the button's parent, so switching it takes along whatever shares that parent with
  // the button.
  home->objRemoveAds = &removeAds.button->transform().parent()->gameObject();

  OnClick(play, *home, &HomeScreen::OnTapPlay);
  OnClick(top.setting, *home, &HomeScreen::OnTapSetting);
  OnClick(signIn.button, *home, &HomeScreen::OnTapDailySignIn);
  OnClick(spin.button, *home, &HomeScreen::OnTapLuckSpin);
  OnClick(streak.button, *home, &HomeScreen::OnTapWinStreak);
  OnClick(removeAds.button, *home, &HomeScreen::OnTapRemoveAds);
  // The index is captured by value and must follow the tab order in BuildTabBar. The menu is held
  // weakly, like the home screen in OnClick.
  for (int i = 0; i < 3; ++i)
    tabs.tabs[i]->AddListener([menuRef = engine::Ref<MenuHome>(&menu), i] {
      if (menuRef) menuRef->OnTapMenu(i);
    });

  // Activation starts here, once all fields and listeners are set. Switching on the preview runs
  // LevelPreview::Awake, which loads, builds and draws a level on the spot; the home screen wakes
  // last, when the parts it refers to are already running.
  streakIcon->gameObject().SetActive(true);
  menu.gameObject().SetActive(true);
  preview->gameObject().SetActive(true);
  homeObject->SetActive(true);
  // Has to come after the last button is built, since it works on what the canvas holds at this
  // moment.
  if (SoundController::instance) SoundController::instance->AddSoundForButtons(*root.canvas);
  return home;
}

}  // namespace boltbox
