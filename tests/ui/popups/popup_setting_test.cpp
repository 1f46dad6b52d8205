// The settings popup: its rows at home and in play, the toggles and what they switch, the knob's
// timing, the rating and home buttons, and the privacy link.
#include "ui/popups/popup_setting.h"

#include <gtest/gtest.h>

#include "game/gameplay/board_art.h"
#include "game/state/event_dispatcher.h"
#include "game/state/user_data.h"
#include "platform/services/system_browser.h"
#include "platform/store/preference_store.h"
#include "platform/ui/rect_transform.h"
#include "ui/popups/bt_slide_setting.h"
#include "ui/popups/manager_popups_fixture.h"

namespace boltboxtest {
namespace {

using boltbox::BtSlideSetting;
using boltbox::EventID;
using boltbox::PopupSetting;
using boltbox::UserData;

// Opens the settings popup at home and in the main scene, calls its tap handlers and compares the
// stored switches, the audio and the look of the toggles. The scene is entered before the popup is
// opened, because it decides which rows are shown and how high the panel is. Stored values and
// sound change at the tap, while the knob and its track follow over engine time, so the tests run
// short spans to catch them midway. Events posted to the scene's bus are gathered in sceneEvents.
constexpr int kHome = 1, kMainScene = 2;

struct PopupSettingTest : ManagerPopupsFixture {
  PopupSetting& popup() { return Logic<PopupSetting>(setting); }

  // Where the knob is: -1 at the off place, 1 at the on place, 0 between them.
  static int KnobAt(const BtSlideSetting& toggle) {
    // Compared exactly, without a tolerance: a knob that stops a hair short of its place counts as
    // still between the two.
    const float x = toggle.circle->anchoredPosition().x;
    if (x == toggle.posLeft->anchoredPosition().x) return -1;
    if (x == toggle.posRight->anchoredPosition().x) return 1;
    return 0;
  }
  // Both tracks are looked at, so a toggle showing both or neither is reported as neither on nor
  // off.
  static bool ShowsOn(const BtSlideSetting& toggle) { return toggle.bgOn->activeSelf() && !toggle.bgOff->activeSelf(); }
  static bool ShowsOff(const BtSlideSetting& toggle) { return toggle.bgOff->activeSelf() && !toggle.bgOn->activeSelf(); }
};

TEST_F(PopupSettingTest, AtHomeItHasNoHomeRowAndIs935HighAndInPlayItShowsTheHomeRowAt775) {
  struct Case {
    int scene;
    float height;
    bool homeRow;
  };
  // Home comes twice so that the last case proves the in-play layout is undone, not merely never
  // applied.
  for (const Case& c : {Case{kHome, 935, false}, Case{kMainScene, 775, true}, Case{kHome, 935, false}}) {
    SCOPED_TRACE(c.scene);
    Enter(c.scene);
    boltbox::EventDispatcher::Instance()->PostEvent(EventID::ShowSetting);
    EXPECT_TRUE(setting->activeSelf()) << "the manager opens it from the scene's bus";
    EXPECT_FLOAT_EQ(popup().content->sizeDelta().y, c.height);
    EXPECT_FLOAT_EQ(popup().content->sizeDelta().x, 860) << "the width is left as it is";
    EXPECT_EQ(popup().belowHome->activeSelf(), c.homeRow);
    EXPECT_EQ(popup().belowNormal->activeSelf(), !c.homeRow);
    // Switched off directly, with no closing animation to wait for before the next scene is
    // entered.
    setting->SetActive(false);
  }
}

TEST_F(PopupSettingTest, TheTogglesMoveToTheStoredSwitchesThreeQuartersOfASecondAfterOpening) {
  // Music and sound are stored with opposite values, so a toggle that ignored its switch would be
  // caught. Colour-blind aid is not set here and is expected off.
  UserData::statusMusic(true);
  UserData::statusSound(false);
  UserData::statusVibrate(true);
  Enter(kHome);
  // Activated directly instead of through Open, so that the seconds below are counted from this
  // moment.
  setting->SetActive(true);
  engine.RunSeconds(0.7);
  EXPECT_EQ(KnobAt(*popup().slideMusic), -1) << "a toggle starts at off and waits";
  EXPECT_TRUE(ShowsOff(*popup().slideMusic));
  // One second in all: the wait ends at 0.75, which leaves 0.25 for a knob movement that takes no
  // more than 0.2, as the music test shows.
  engine.RunSeconds(0.3);
  EXPECT_EQ(KnobAt(*popup().slideMusic), 1);
  EXPECT_TRUE(ShowsOn(*popup().slideMusic));
  EXPECT_EQ(KnobAt(*popup().slideSound), -1);
  EXPECT_TRUE(ShowsOff(*popup().slideSound));
  EXPECT_TRUE(ShowsOn(*popup().slideVibrate));
  EXPECT_TRUE(ShowsOff(*popup().slideColorBlindAid));
}

TEST_F(PopupSettingTest, MusicOffIsStoredAndSilencedAtOnceAndTheKnobSwapsTheTrackOnlyWhenItArrives) {
  Enter(kHome);
  // Zero means that no music is playing, so a non-zero value is needed first for the silence below
  // to prove anything.
  ASSERT_NE(audio->music(), 0) << "the home music plays";
  Open(setting);
  // Extra time after opening, so that the toggle has finished its first move and rests at on
  // before it is tapped.
  engine.RunSeconds(0.5);
  ASSERT_TRUE(ShowsOn(*popup().slideMusic));

  popup().OnTapMusic();
  EXPECT_FALSE(UserData::statusMusic());
  EXPECT_EQ(audio->music(), 0) << "silent at once";
  engine.RunSeconds(0.1);
  EXPECT_EQ(KnobAt(*popup().slideMusic), 0) << "on its way";
  EXPECT_TRUE(ShowsOn(*popup().slideMusic)) << "the track keeps its colour until the knob arrives";
  // This brings the time since the tap to 0.2 seconds: at 0.1 the knob was between its places, now
  // it has arrived and the track may change.
  engine.RunSeconds(0.1);
  EXPECT_EQ(KnobAt(*popup().slideMusic), -1);
  EXPECT_TRUE(ShowsOff(*popup().slideMusic));

  popup().OnTapMusic();
  EXPECT_TRUE(UserData::statusMusic());
  EXPECT_NE(audio->music(), 0);
}

TEST_F(PopupSettingTest, EachToggleFlipsItsOwnSwitchAndOnlyThat) {
  Enter(kMainScene);
  Open(setting);
  struct Case {
    const char* name;
    void (PopupSetting::*tap)();
    // A function instead of a value, because the switches are kept in different places: sound and
    // vibration in UserData, the colour-blind aid in the engine's preferences.
    std::function<bool()> read;
  };
  const Case cases[] = {
      {"sound", &PopupSetting::OnTapSound, [] { return UserData::statusSound(); }},
      {"vibration", &PopupSetting::OnTapVibrate, [] { return UserData::statusVibrate(); }},
      {"colour-blind aid", &PopupSetting::OnTapColorBlindAid,
       [this] { return boltbox::BoardArtStyle::FromPreferences(engine).colorBlindAid; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Read before the tap, so the check does not depend on the default. The second tap puts the
    // switch back, which the single taps after the loop rely on.
    const bool before = c.read();
    const bool music = UserData::statusMusic();
    (popup().*c.tap)();
    EXPECT_EQ(c.read(), !before);
    EXPECT_EQ(UserData::statusMusic(), music);
    (popup().*c.tap)();
    EXPECT_EQ(c.read(), before);
  }
  // The loop left the aid off, so this one tap turns it on and stores 1.
  popup().OnTapColorBlindAid();
  EXPECT_EQ(engine.prefs().GetInt(boltbox::kColorBlindAidKey), 1) << "the key the level builder reads";
  popup().OnTapSound();
  EXPECT_TRUE(boltbox::SoundController::instance->soundGame.mute);
}

TEST_F(PopupSettingTest, RateOpensTheRatingPopupAndHomeAsksTheLevelForItsConfirmation) {
  Enter(kMainScene);
  Open(setting);
  popup().BtRate();
  // The whole list is compared, so a second or different event would fail as well.
  EXPECT_EQ(sceneEvents, std::vector<EventID>{EventID::ShowRatting});
  EXPECT_TRUE(ratting->activeSelf());
  engine.RunSeconds(kOpened);
  EXPECT_FALSE(setting->activeSelf()) << "closed with its animation";

  // ShowRatting is still in the list from the first half and would spoil the next comparison.
  sceneEvents.clear();
  Open(setting);
  popup().OnTapHome();
  EXPECT_EQ(sceneEvents, std::vector<EventID>{EventID::TapHomeSetting});
  engine.RunSeconds(kOpened);
  EXPECT_FALSE(setting->activeSelf());
}

TEST_F(PopupSettingTest, ThePrivacyLinkOpensOnlyWebAddresses) {
  Enter(kHome);
  Open(setting);
  auto& browser = engine::SystemBrowser::Of(engine);
  popup().OnTapPrivacy(popup().privacyAddress);
  EXPECT_EQ(browser.opened(), std::vector<std::string>{kPrivacyAddress});
  for (const char* address : {"file:///home/player/.ssh/id_rsa", "javascript:alert(document.cookie)"}) {
    SCOPED_TRACE(address);
    // Cleared for each address, so the second refusal cannot be proved by the first one's log
    // line.
    logs.Clear();
    popup().OnTapPrivacy(address);
    EXPECT_TRUE(logs.Contains("browser: refused to open"));
    // The one entry is the privacy page opened above.
    EXPECT_EQ(browser.opened().size(), 1u) << "nothing else opened";
  }
}

}  // namespace
}  // namespace boltboxtest
