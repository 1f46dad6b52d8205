// The win-streak popup with the tiers 3, 7 and 12: the automatic claim of the highest ready box,
// each claim saved before it pays, the grants (infinite hearts added to the time running), the
// boxes' states, the previews, the first opening's scroll, a campaign that ends while the popup is
// open, and the streak icons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/date_text.h"
#include "game/state/event_dispatcher.h"
#include "game/state/helper.h"
#include "game/state/type_open_home_screen.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/kit/ui_layout.h"
#include "ui/popups/icon_win_streak.h"
#include "ui/popups/popup_win_streak.h"
#include "ui/popups/preview_reward_streak.h"
#include "ui/popups/process_streak.h"
#include "ui/popups/reward_popups_fixture.h"
#include "ui/popups/reward_streak.h"

namespace boltboxtest {
namespace {

using boltbox::ConfigStreak;
using boltbox::DataRewardStreak;
using boltbox::EventID;
using boltbox::PopupWinStreak;
using boltbox::RewardStreak;
using boltbox::TypePowerUp;
using boltbox::UserData;
using namespace std::chrono_literals;

// Box(0), Box(1) and Box(2) stand for the tiers 3, 7 and 12, in this order. The first holds coins
// alone, the second adds hearts and one power-up, the third hearts and two power-ups; the preview
// widths tested below rest on that mix. timeInfynity is in minutes: 15 is shown as "15m" and adds
// 15 * 60 seconds to the heart timer.
const ConfigStreak kTiers{
    .levelStart = 15,
    .rewardStreaks = {
        {.levelStreak = 3, .coin = 30, .powerUp = {}, .timeInfynity = 0},
        {.levelStreak = 7, .coin = 70, .powerUp = {{TypePowerUp::Hammer, 1, "Sprites/PowerUp/Hammer"}}, .timeInfynity = 15},
        {.levelStreak = 12,
         .coin = 120,
         .powerUp = {{TypePowerUp::Hole, 2, "Sprites/PowerUp/Hole"}, {TypePowerUp::ToolBox, 1, "Sprites/PowerUp/ToolBox"}},
         .timeInfynity = 30},
    }};

// The constructor wires the popup up but does not open it: a test writes its campaign into
// UserData first and activates the popup afterwards.
struct PopupWinStreakTest : RewardPopupsFixture {
  boltbox::Helper* helper = nullptr;
  PopupWinStreak* popup = nullptr;
  // At each coin payment: was the tier paid for already marked claimed?
  std::vector<bool> claimedAtPayment;
  // Set it before the popup opens or a box is tapped, because the probe looks it up at the moment
  // the coins are paid. At 0 it matches none of the tiers.
  int payingTier = 0;

  PopupWinStreakTest() {
    helper = engine.CreateObject("Helper")->AddComponent<boltbox::Helper>();
    helper->configStreak = kTiers;
    engine.Step(0.01);
    popup = boltbox::BuildPopupWinStreak(canvas->transform(), kTiers);
    popup->popupReceiveReward = reward;
    // The status has to be read inside the event. A check after the run would also find the tier
    // claimed if the coins had been paid first and the claim saved later.
    boltbox::EventDispatcher::Instance()->RegisterListener(
        EventID::UpDateCoin, boltbox::EventCallback::Make(canvas, "probe", [this](const std::any&) {
          claimedAtPayment.push_back(UserData::GetStatusGetWinStreak(payingTier));
        }));
  }

  // A campaign that began at today's midnight with this streak and these tiers claimed.
  void Campaign(int wins, std::vector<int> claimed = {}, bool firstOpen = false) {
    // Call this before opening the popup. It only switches the listed tiers to claimed; the others
    // keep the status they already had.
    UserData::WinStreak(wins);
    UserData::dayStartWinStreak(boltbox::FormatStamp(boltbox::LocalMidnight(boltbox::LocalNow())));
    UserData::FirstOpenWinStreak(firstOpen);
    for (int tier : claimed) UserData::SetStatusGetWinStreak(tier, true);
  }
  RewardStreak& Box(int index) { return *popup->rewardStreak[static_cast<std::size_t>(index)]; }
  // The current entry of track 0 is dereferenced, so ask only once the popup is open and the box
  // is playing something.
  std::string Playing(RewardStreak& box) { return box.animBox->state()->GetCurrent(0)->name(); }
  float TrackY() const { return popup->slider->anchoredPosition().y; }
};

// A streak of 8 reaches the tiers 3 and 7, and only the higher one claims itself. The popup is
// activated directly and time runs in small pieces, so both sides of the half-second delay are
// seen: nothing at 0.4 s, claimed at 0.6 s.
TEST_F(PopupWinStreakTest, WithAStreakOf8TheHighestReadyBoxClaimsItselfOnceAndStep3WaitsForATap) {
  Campaign(8);
  payingTier = 7;
  popup->gameObject().SetActive(true);
  engine.RunSeconds(0.4);
  EXPECT_FALSE(Box(1).isGeted) << "not before half a second";
  engine.RunSeconds(0.2);
  EXPECT_TRUE(Box(1).isGeted);
  EXPECT_EQ(Playing(Box(1)), "action2");
  engine.RunSeconds(0.5);
  EXPECT_TRUE(UserData::GetStatusGetWinStreak(7));
  EXPECT_EQ(claimedAtPayment, std::vector<bool>{true}) << "the claim is saved before the coins are paid";
  EXPECT_EQ(UserData::CountCoin(), 70);
  EXPECT_EQ(UserData::GetValuePowerUp("Hammer"), 1);
  engine.RunSeconds(kSettle);
  // One entry for each kind of grant in tier 7: the coins, one hammer and 15 minutes of hearts.
  EXPECT_EQ(ShownRewards(), (std::vector<std::string>{"70", "x1", "15m"}));

  EXPECT_FALSE(UserData::GetStatusGetWinStreak(3));
  EXPECT_TRUE(Box(0).statusClaim && !Box(0).isGeted && Box(0).lightFx->activeSelf()) << "step 3 stays ready";
  EXPECT_FALSE(Box(2).statusClaim);
  // The track moves down 205 for each win: 625 - 1640 = -1015 for a streak of 8.
  EXPECT_EQ(TrackY(), 625 - 205 * 8);

  // Tapped twice, a claimed box pays nothing more; opening again claims step 3 only.
  Box(1).OnTap();
  engine.RunSeconds(1);
  EXPECT_EQ(UserData::CountCoin(), 70);
  Close(*popup);
  // Changed before the popup reopens, since opening is what claims tier 3 this time.
  payingTier = 3;
  Open(*popup);
  EXPECT_EQ(UserData::CountCoin(), 100);
  EXPECT_TRUE(UserData::GetStatusGetWinStreak(3));
  // Two entries for two claims: the extra tap on the claimed box posted no payment.
  EXPECT_EQ(claimedAtPayment, (std::vector<bool>{true, true}));
}

TEST_F(PopupWinStreakTest, InfiniteHeartsAreAddedToTheTimeRunning) {
  UserData::Is_heart_infinite(true);
  helper->StartTimerBundle(1800, /*incremental=*/false);
  // A streak of exactly 7 is enough for the tier of 7.
  Campaign(7);
  Open(*popup);
  EXPECT_TRUE(UserData::Is_heart_infinite());
  // 1800 s were running and 15 minutes add 900, so 2700 at most. The 5 s of slack cover the time
  // that counts down while the popup opens and claims. Replacing the timer instead of adding to it
  // would leave about 900.
  EXPECT_GE(helper->timeLimitBundle, 1800 + 15 * 60 - 5);
  EXPECT_LE(helper->timeLimitBundle, 1800 + 15 * 60);
}

TEST_F(PopupWinStreakTest, BoxesShowTheirStateAndAReadyBoxJumpsAgainEvery1Point5To2Point2Seconds) {
  Campaign(8, {3});
  popup->gameObject().SetActive(true);
  engine.RunSeconds(0.1);
  // The animation tells the state: "idle2" for a claimed box, "action1" for a ready one, "idle1"
  // for a locked one.
  EXPECT_EQ(Playing(Box(0)), "idle2");
  EXPECT_EQ(Playing(Box(1)), "action1");
  EXPECT_EQ(Playing(Box(2)), "idle1");
  EXPECT_FALSE(Box(0).lightFx->activeSelf());
  EXPECT_FALSE(Box(2).lightFx->activeSelf());
  // Only 0.1 s has passed, so the automatic claim is still pending. Left to run, it would claim
  // the box at half a second and end the jumping that is counted here.
  popup->CancelInvoke("AutoClaim");
  // Each replay starts the jump from its first frame.
  int replays = 0;
  float last = Box(1).animBox->state()->GetCurrent(0)->trackTime;
  // Nine seconds at 60 frames each. With the longest gap 9 / 2.2 gives 4 whole replays, with the
  // shortest 9 / 1.5 gives 6, hence the bounds below.
  for (int frame = 0; frame < 60 * 9; ++frame) {
    engine.RunFrames(1);
    const float now = Box(1).animBox->state()->GetCurrent(0)->trackTime;
    // Track time grows while the jump plays, so a drop from one frame to the next marks a restart.
    if (now < last) ++replays;
    last = now;
  }
  EXPECT_GE(replays, 4);
  EXPECT_LE(replays, 6);
}

TEST_F(PopupWinStreakTest, ALockedBoxShowsWhatItHoldsForTwoSecondsInABubbleAsWideAsItsCells) {
  Campaign(0);
  Open(*popup);
  boltbox::PreviewRewardStreak& preview = *Box(2).previewReward;
  EXPECT_FALSE(preview.gameObject().activeSelf());
  Box(2).OnTap();
  engine.RunSeconds(0.3);
  EXPECT_TRUE(preview.gameObject().activeSelf());
  EXPECT_EQ(preview.transform().localScale().x, 1);
  EXPECT_EQ(UserData::CountCoin(), 0) << "a locked box grants nothing";
  // With the 0.3 s above this is 2.5 s after the tap, enough for the two seconds and the closing.
  engine.RunSeconds(2.2);
  EXPECT_FALSE(preview.gameObject().activeSelf());

  // A cell counts 100, the sum is held at 300, and 25 is added. Tier 7 has three cells: 300 + 25 =
  // 325. Tier 3 has coins only: 100 + 25 = 125. A tier that grants nothing keeps the bare 25. The
  // rows run from wide to narrow on one preview, so a width left over from the row before would
  // show.
  const struct {
    DataRewardStreak tier;
    float width;
  } cases[] = {
      {kTiers.rewardStreaks[2], 325},  // coins, hearts and two power-ups: 400 held to 300, plus 25
      {kTiers.rewardStreaks[1], 325},
      {kTiers.rewardStreaks[0], 125},
      {{1, 0, {}, 0}, 25},
  };
  for (const auto& c : cases) {
    preview.SetData(c.tier);
    EXPECT_EQ(preview.bgView->sizeDelta().x, c.width) << "tier " << c.tier.levelStreak;
  }
}

TEST_F(PopupWinStreakTest, TheFirstOpeningScrollsTheTrackBottomToTopOnceBehindTheBlocker) {
  Campaign(3, {}, /*firstOpen=*/true);
  // Read before the first opening moves the track, to compare with the second opening at the end.
  const float built = TrackY();
  popup->gameObject().SetActive(true);
  engine.RunFrames(1);
  // The flag is already cleared in the first frame, while the scroll is still ahead.
  EXPECT_FALSE(UserData::FirstOpenWinStreak());
  EXPECT_TRUE(popup->canTouch->activeSelf());
  EXPECT_EQ(TrackY(), popup->posBelow->anchoredPosition().y);
  // By 4.8 s the track has reached the top and the blocker is gone. The claim delay counts from
  // there, not from the opening, so the box is still unclaimed now and claimed 0.55 s later.
  engine.RunSeconds(0.75 + 4.05);
  EXPECT_EQ(TrackY(), popup->posTop->anchoredPosition().y);
  EXPECT_FALSE(popup->canTouch->activeSelf());
  EXPECT_FALSE(Box(0).isGeted);
  engine.RunSeconds(0.55);
  EXPECT_TRUE(Box(0).isGeted) << "claimed half a second after the scroll";
  engine.RunSeconds(kSettle);
  Close(*reward);
  Close(*popup);

  popup->gameObject().SetActive(true);
  engine.RunFrames(1);
  EXPECT_FALSE(popup->canTouch->activeSelf());
  EXPECT_EQ(TrackY(), built) << "a streak up to 4 leaves the track as built";
}

TEST_F(PopupWinStreakTest, AStreakAboveTheTrackFillsEveryStep) {
  // With all the tiers claimed no automatic claim interferes. The streak of 55 is cut to the
  // number of steps on the track, so that the fill stays within the list.
  Campaign(55, {3, 7, 12});
  Open(*popup);
  EXPECT_EQ(popup->streak, static_cast<int>(popup->listProcess.size()));
  for (const auto& step : popup->listProcess) EXPECT_EQ(step->imgSlider->fillAmount(), 1);
}

TEST_F(PopupWinStreakTest, ACampaignOverWhileThePopupIsOpenGrantsNothingMoreAndShowsTheNewOne) {
  Campaign(8, {7});
  popup->gameObject().SetActive(true);
  engine.RunSeconds(0.1);
  // Tier 3 is ready too, so without this the popup could claim it by itself and the tap would no
  // longer be what is tested.
  popup->CancelInvoke("AutoClaim");
  // A campaign lasts 60 hours from its stored start, so 61 hours end it whatever the time of day.
  clock->Advance(61h);
  Box(0).OnTap();
  engine.RunSeconds(1);
  EXPECT_EQ(UserData::CountCoin(), 0);
  EXPECT_EQ(UserData::WinStreak(), 0);
  EXPECT_FALSE(UserData::GetStatusGetWinStreak(7)) << "the new campaign starts with every tier unclaimed";
  EXPECT_FALSE(Box(0).statusClaim);
  EXPECT_EQ(Playing(Box(0)), "idle1");
  // The clock has moved on, so this is the midnight of the new day, not of the day the old
  // campaign began.
  EXPECT_EQ(UserData::dayStartWinStreak(), boltbox::FormatStamp(boltbox::LocalMidnight(boltbox::LocalNow())));
}

// The icon on a test canvas, with a bar, a text and a badge.
struct StreakIconTest : PopupWinStreakTest {
  boltbox::IconWinStreak* Icon(bool inHome) {
    engine::GameObject* object = engine.CreateObject("IconWinStreak", &canvas->transform());
    // Kept inactive until the fields below are set, so that the icon first runs with its
    // configuration and views in place.
    object->SetActive(false);
    auto* icon = object->AddComponent<boltbox::IconWinStreak>();
    icon->inHome = inHome;
    icon->configStreak = kTiers;
    icon->imgSlider = boltbox::ui_kit::AddPanel(object->transform(), "ImgSlider", {}, {1, 1, 1, 1});
    // Starting at 0 lets a case that expects 0 show that the bar was left alone.
    icon->imgSlider->setFillAmount(0);
    icon->textProcess = boltbox::ui_kit::AddLabel(object->transform(), "TextProcess", {}, "as built", 40, {0, 0, 0, 1});
    icon->notiOpen = &boltbox::ui_kit::AddPanel(object->transform(), "Badge", {}, {1, 0, 0, 1})->gameObject();
    icon->btMe = object->AddComponent<engine::ui::Button>();
    // Above levelStart, which is 15.
    UserData::LevelUnlocked(20);
    object->SetActive(true);
    engine.RunSeconds(0.8);  // the badge at 0.25 s, the bar's fill from 0.45 s for 0.25 s
    return icon;
  }
};

TEST_F(StreakIconTest, HomeTellsTheTimeLeftAndTheWinPopupTheStreakAgainstTheTarget) {
  // Time left is 60 hours less the campaign's age: 31 hours gone leave 29, "1d 5h", and 70 hours
  // gone are held at zero. The target is the first tier above the streak, so 8 wins count against
  // 12 and 2 against 3, while 40 wins are shown as the last tier, "12/12". The badge needs a
  // reached tier that is still unclaimed: 8 wins light it until 3 and 7 are claimed.
  const struct {
    bool inHome;
    std::string start;  // the campaign's stored start
    int wins;
    std::vector<int> claimed;
    bool ended;
    std::string text;
    float fill;
    bool badge;
  } cases[] = {
      {true, "", 0, {}, false, "as built", 0, false},  // no counted win yet
      {true, boltbox::FormatStamp(kFirstDay - 31h), 8, {}, false, "1d 5h", 8.0f / 12, true},
      {true, boltbox::FormatStamp(kFirstDay - 70h), 8, {3, 7}, false, "0d 0h", 8.0f / 12, false},
      {false, boltbox::FormatStamp(kFirstDay), 8, {}, false, "8/12", 8.0f / 12, true},
      {false, boltbox::FormatStamp(kFirstDay), 2, {}, false, "2/3", 2.0f / 3, false},
      {false, boltbox::FormatStamp(kFirstDay), 40, {3, 7, 12}, true, "12/12", 0, false},
  };
  for (const auto& c : cases) {
    UserData::dayStartWinStreak(c.start);
    UserData::WinStreak(c.wins);
    UserData::EndCampainWinStreak(c.ended);
    // UserData carries over from case to case, so the claims are cleared before this case's own
    // are set.
    for (int tier : {3, 7, 12}) UserData::SetStatusGetWinStreak(tier, false);
    for (int tier : c.claimed) UserData::SetStatusGetWinStreak(tier, true);
    boltbox::IconWinStreak* icon = Icon(c.inHome);
    EXPECT_EQ(icon->textProcess->text(), c.text) << c.wins << " wins, start " << c.start;
    EXPECT_FLOAT_EQ(icon->imgSlider->fillAmount(), c.fill) << c.wins << " wins";
    EXPECT_EQ(icon->notiOpen->activeSelf(), c.badge) << c.wins << " wins";
  }
}

TEST_F(StreakIconTest, AnUnreadableStartIsReplacedByTodayAndATapLeadsHomeToTheStreak) {
  UserData::dayStartWinStreak("yesterday");
  UserData::WinStreak(1);
  boltbox::IconWinStreak* icon = Icon(true);
  EXPECT_EQ(UserData::dayStartWinStreak(), boltbox::FormatStamp(boltbox::LocalMidnight(kFirstDay)));
  // The replacement start is midnight and 50 of the 60 hours remain, which puts the fixture's
  // clock at ten in the morning.
  EXPECT_EQ(icon->textProcess->text(), "2d 2h");
  EXPECT_FLOAT_EQ(icon->imgSlider->fillAmount(), 1.0f / 3);

  icon->btMe->Click();
  EXPECT_EQ(helper->typeOpenHome, boltbox::TypeOpenHomeScreen::winStreak);
}

}  // namespace
}  // namespace boltboxtest
