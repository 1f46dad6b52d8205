// The home screen's rules: the spin's cool-down label, the locked spin and streak, the notice dots,
// the remove-ads button, what the buttons ask of the manager, the win-streak hand-over, the sign-in
// button and the once-per-run in-app update on Android.
#include "ui/home/home_screen.h"

#include <gtest/gtest.h>

#include "game/state/daily_reward_data.h"
#include "game/state/event_dispatcher.h"
#include "game/state/service_data.h"
#include "game/state/type_update_ui_home_screen.h"
#include "game/state/user_data.h"
#include "platform/engine/device_platform.h"
#include "platform/services/app_update_service.h"
#include "platform/ui/text.h"
#include "services/startup/in_app_update.h"
#include "ui/home/home_layout.h"
#include "ui/home/home_fixture.h"
#include "ui/home/spin_timer_text.h"

namespace boltboxtest {
namespace {

using boltbox::EventID;
using boltbox::HomeScreen;
using boltbox::UserData;
namespace buttons = boltbox::home_buttons;

using HomeScreenTest = HomeFixture;

// The screen shows and hides the label's parent, not the label, so visibility is read from that
// frame. The label must have a parent, as the pointer is used without a check.
engine::GameObject* TimerFrame(const HomeScreen& home) { return &home.textTimer->transform().parent()->gameObject(); }

TEST(SpinCooldownText, ReadsWholeHoursAndMinutesLeft) {
  struct Case {
    int seconds;
    const char* text;
  };
  // Leftover seconds are dropped, not rounded: 3599 s is 59 minutes and 59 s and reads "0h 59m",
  // and 59 s reads "0h 0m". The last case is 216060 s, which must stay 60 hours and 1 minute.
  const Case cases[] = {
      {3599, "0h 59m"}, {7200, "2h 0m"}, {59, "0h 0m"}, {3600, "1h 0m"}, {86399, "23h 59m"},
      {60 * 3600 + 60, "60h 1m"},  // whole hours, not hours past the last sixty
  };
  for (const Case& c : cases) EXPECT_EQ(boltbox::SpinCooldownText(c.seconds), c.text) << c.seconds;
}

TEST_F(HomeScreenTest, TheSpinLabelFollowsTheManagersCooldownAndGoesWhenItEnds) {
  StartManager();
  UserData::Is_free_spin(false);
  // One second above two hours. Entering home runs 0.2 s, and the label must then read two full
  // hours; one more second brings what is left below 7200 s, so the minutes drop to 59.
  helper->StartTimerSpin(7201);
  HomeScreen& home = EnterHome();
  EXPECT_TRUE(TimerFrame(home)->activeSelf());
  EXPECT_EQ(home.textTimer->text(), "2h 0m") << "what is left, before the next tick";
  engine.RunSeconds(1);
  EXPECT_EQ(home.textTimer->text(), "1h 59m");
  // Calling the screen directly reaches the last hour and the end without running two hours of
  // clock time.
  home.UpdateTime(3599);
  EXPECT_EQ(home.textTimer->text(), "0h 59m");
  home.UpdateTime(0);
  EXPECT_FALSE(TimerFrame(home)->activeSelf());
}

TEST_F(HomeScreenTest, TheSpinOpensAfterLevelFifteenAndTheStreakFromItsStartLevel) {
  StartManager();
  struct Case {
    int level;
    bool spinOpens;
    bool streakOpens;
  };
  // Level 15 tells the two rules apart: the streak opens at 15 itself, the spin only above it.
  const Case cases[] = {{14, false, false}, {15, false, true}, {16, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // The level is stored before the scene loads, so each case gets a new screen that starts with
    // it.
    UserData::LevelUnlocked(c.level);
    HomeScreen& home = EnterHome();
    // Only the active flag of these popups matters. They are switched off first, so one found
    // active can only have been opened by the tap.
    engine::GameObject* spin = engine.CreateObject("PopupLuckSpin");
    engine::GameObject* streak = engine.CreateObject("PopupWinStreak");
    spin->SetActive(false);
    streak->SetActive(false);
    home.popupLuckSpin = spin;
    home.popupWinStreak = streak;
    Tap(buttons::kLuckSpin);
    Tap(buttons::kWinStreak);
    EXPECT_EQ(spin->activeSelf(), c.spinOpens);
    // A tap on a locked button shows its notice in place of the popup, so exactly one of the two
    // is active in each case.
    EXPECT_EQ(home.notiUnlockSpin->activeSelf(), !c.spinOpens);
    EXPECT_EQ(streak->activeSelf(), c.streakOpens);
    EXPECT_EQ(home.notiUnlockStreak->activeSelf(), !c.streakOpens);
  }
  engine.RunSeconds(3);
  EXPECT_FALSE(HomeScreen::instance->notiUnlockStreak->activeSelf()) << "the locked notice goes away by itself";
}

TEST_F(HomeScreenTest, TheNoticeDotsSayWhatIsWaiting) {
  StartManager();
  struct Case {
    int level;
    bool freeSpin;
    bool spinDot;  // level 5 and below: as the scene built it (hidden)
  };
  const Case cases[] = {{4, true, false}, {4, false, false}, {6, true, true}, {6, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + (c.freeSpin ? " free spin" : " cooling down"));
    UserData::LevelUnlocked(c.level);
    UserData::Is_free_spin(c.freeSpin);
    HomeScreen& home = EnterHome();
    EXPECT_EQ(home.notiSpin->activeSelf(), c.spinDot);
    // The cool-down frame follows the free spin at both levels, while the dot also needs the
    // level: at level 4 without a free spin the frame shows and the dot stays hidden.
    EXPECT_EQ(TimerFrame(home)->activeSelf(), !c.freeSpin);
    EXPECT_TRUE(home.notiDailySignIn->activeSelf()) << "today's sign-in reward waits";
  }

  // The screen of the last case, level 6 and cooling down, is kept open, so the changes below have
  // to reach it through the event and not through a new load.
  HomeScreen& home = *HomeScreen::instance;
  boltbox::DailyRewardData record = boltbox::DailyRewardData::GetInstanceFromData();
  record.SetDayClaimed(record.GetTodayIndex());
  // The claim and the free spin are stored before the event is posted. No frame runs between the
  // post and the checks, so the screen must read them again while the event is handled.
  record.SaveData();
  UserData::Is_free_spin(true);
  boltbox::EventDispatcher::Instance()->PostEvent(EventID::UpdateUiHomeScreen, boltbox::TypeUpdateUiHomeScreen::noti);
  EXPECT_FALSE(home.notiDailySignIn->activeSelf());
  EXPECT_TRUE(home.notiSpin->activeSelf());
  EXPECT_FALSE(TimerFrame(home)->activeSelf());
}

TEST_F(HomeScreenTest, TheButtonsAskTheManagerAndTheRemoveAdsButtonGoesWithTheAdverts) {
  StartManager();
  HomeScreen& home = EnterHome();
  Tap(buttons::kSetting);
  Tap(buttons::kRemoveAds);
  // Entering home empties the record, so it holds these two taps alone, and the comparison covers
  // their order too.
  EXPECT_EQ(requests, (std::vector<EventID>{EventID::ShowSetting, EventID::ShowRemoveAds}));
  ASSERT_TRUE(home.objRemoveAds->activeSelf());
  boltbox::EventDispatcher::Instance()->PostEvent(EventID::RemoveAdsComplete);
  EXPECT_FALSE(home.objRemoveAds->activeSelf());

  // This half takes the other path: no event is posted after the flag is set, so a newly loaded
  // screen has to hide the button from the stored flag.
  boltbox::ServiceData::noAds(true);
  EXPECT_FALSE(EnterHome().objRemoveAds->activeSelf()) << "gone from the start once adverts are removed";
}

TEST_F(HomeScreenTest, AWonStreakTierOpensTheStreakPopupOnArrivalOnce) {
  StartManager();
  // It has to be set before the load, because the screen takes the value on arrival and resets it
  // to none. That is why it is set again below.
  helper->typeOpenHome = boltbox::TypeOpenHomeScreen::winStreak;
  HomeScreen& home = EnterHome();
  EXPECT_EQ(helper->typeOpenHome, boltbox::TypeOpenHomeScreen::none) << "taken even with no popup to open";
  // The scene hands the screen its popup before the screen is enabled.
  engine::GameObject* streak = engine.CreateObject("PopupWinStreak");
  streak->SetActive(false);
  helper->typeOpenHome = boltbox::TypeOpenHomeScreen::winStreak;
  // Switching the screen off and on repeats its enable step with the popup now in place. The popup
  // must be assigned before the second switch, as the check follows with no frame run.
  home.gameObject().SetActive(false);
  home.popupWinStreak = streak;
  home.gameObject().SetActive(true);
  EXPECT_TRUE(streak->activeSelf());
  EXPECT_EQ(helper->typeOpenHome, boltbox::TypeOpenHomeScreen::none);
  // The popup is closed by hand, so if it were active after the next enable, the screen would have
  // opened it a second time.
  streak->SetActive(false);
  home.gameObject().SetActive(false);
  home.gameObject().SetActive(true);
  EXPECT_FALSE(streak->activeSelf()) << "once";
}

TEST_F(HomeScreenTest, TheSignInButtonOpensTheCalendarAndWithoutOneDoesNothing) {
  StartManager();
  HomeScreen& home = EnterHome();
  // A reference of its own is kept because the field is cleared next. It lets the test see that
  // the first tap left the calendar closed, and put it back for the second.
  const engine::Ref<engine::GameObject> calendar = home.popupDailySignIn;
  ASSERT_TRUE(calendar);
  home.popupDailySignIn = nullptr;
  Tap(buttons::kDailySignIn);
  EXPECT_FALSE(calendar->activeSelf());
  home.popupDailySignIn = calendar;
  Tap(buttons::kDailySignIn);
  EXPECT_TRUE(calendar->activeSelf());
}

TEST_F(HomeScreenTest, OnAndroidTheFirstVisitChecksForAnUpdateAndLaterVisitsDoNot) {
  auto& store = engine::AppUpdateService::Of(engine);
  StartManager();
  EnterHome(1);
  EXPECT_EQ(boltbox::InAppUpdate::instance, nullptr) << "a desktop runs no update check";
  // The flag stays set on the desktop, so the check is still due. The same manager carries it into
  // the Android visit below, which uses it up.
  EXPECT_TRUE(helper->checkAppUpdate);

  engine::DevicePlatform::Of(engine).setPlatform(engine::RuntimePlatform::Android);
  EnterHome(1);
  ASSERT_NE(boltbox::InAppUpdate::instance, nullptr);
  EXPECT_FALSE(helper->checkAppUpdate);
  EXPECT_EQ(store.infoRequests(), 1);
  EnterHome(1);
  EXPECT_EQ(store.infoRequests(), 1);
  int components = 0;
  // Objects in the persistent scene outlive a scene load, so repeated visits could pile up copies
  // there. Every root is searched, since a copy could hang under a different one.
  for (engine::GameObject* root : engine.persistentScene().GetRootGameObjects())
    components += static_cast<int>(root->GetComponentsInChildren<boltbox::InAppUpdate>().size());
  EXPECT_EQ(components, 1) << "the copies removed themselves";
}

}  // namespace
}  // namespace boltboxtest
