// The sign-in popup with the shipped calendar: plain, doubled and recovered claims, each saved
// before it pays; what the clock can and cannot do to a claim; the home screen told on closing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/state/daily_reward_data.h"
#include "game/state/event_dispatcher.h"
#include "game/state/type_update_ui_home_screen.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/button.h"
#include "ui/popups/daily_reward_cell.h"
#include "ui/popups/reward_popups_fixture.h"

namespace boltboxtest {
namespace {

using boltbox::EventID;
using boltbox::PopupSignIn;
using boltbox::UserData;
using State = boltbox::DailyRewardItemState;
using namespace std::chrono_literals;
namespace buttons = boltbox::popup_buttons;

// Opens the sign-in popup on a set day with a set list of claimed days, taps its buttons and
// compares the cells, the stored record and what was paid. Days count from zero in the record and
// from one in the test names and recover buttons. A listener on the coin event notes the record
// and the Hammer count at the moment of payment, which is how the order of saving and paying is
// proved. Adverts wait for FinishAdvert, and the clock moves when a test sets it. The short state
// names let seven cells be read as one row.
constexpr State N = State::normal, C = State::current, K = State::claimed, R = State::recover;

struct PopupSignInTest : RewardPopupsFixture {
  // Null until OpenSignIn has run; the helpers that read cells or tap buttons need it set.
  PopupSignIn* popup = nullptr;
  // What the profile held each time coins were paid: the record, and the Hammer count.
  std::vector<std::pair<std::string, int>> atCoinPayment;

  PopupSignInTest() {
    // The listener runs while the event is being posted, so it sees the profile as it is at that
    // point. Reading it after the tap could not tell whether the record was saved before or after
    // the payment.
    boltbox::EventDispatcher::Instance()->RegisterListener(
        EventID::UpDateCoin, boltbox::EventCallback::Make(canvas, "probe", [this](const std::any&) {
          atCoinPayment.emplace_back(UserData::DailyData(), UserData::GetValuePowerUp("Hammer"));
        }));
  }

  // Since the first day lies daysAgo back, the same number is today's index: 2 makes the third
  // cell today's. The claimed days are given as indexes parted by commas. The member is replaced,
  // so the helpers then speak of the newest popup.
  PopupSignIn* OpenSignIn(int daysAgo, const std::string& claimed) {
    popup = BuildSignIn(daysAgo, claimed);
    Open(*popup);
    return popup;
  }

  std::vector<State> States() const {
    std::vector<State> states;
    for (const auto& cell : popup->dailyRewardItems) states.push_back(cell->state);
    return states;
  }
  // What the cells show: "T" the tick, "R" the recover button, "." neither.
  std::string Marks() const {
    // The tick is looked at first, so a cell showing both the tick and the recover button counts
    // as "T".
    std::string marks;
    for (const auto& cell : popup->dailyRewardItems)
      marks += cell->goCheckerClaimed->activeSelf() ? 'T' : cell->goButtonRecover->activeSelf() ? 'R' : '.';
    return marks;
  }
  // Not the opposite of ClaimsDisabled: with one button on and the other off both are false, so a
  // half-updated pair fails whichever is expected.
  bool ClaimsEnabled() const { return popup->btClaim->interactable() && popup->btClaimDouble->interactable(); }
  bool ClaimsDisabled() const { return !popup->btClaim->interactable() && !popup->btClaimDouble->interactable(); }
  // Read anew from the stored data, not from the popup's own copy, so a claim that was never saved
  // is noticed.
  std::vector<int> Claimed() const { return boltbox::DailyRewardData::GetInstanceFromData().listDayClaimed; }
  void Tap(std::string_view name) { boltbox::FindButton(popup->gameObject().transform(), name)->Click(); }
};

TEST_F(PopupSignInTest, TheFirstDaysClaimPaysOnceAndThePopupStaysOpenWithTheTickAndBothClaimsOff) {
  engine::LogCapture log;
  OpenSignIn(0, "");
  EXPECT_TRUE(log.Contains("daySignin = 0"));
  EXPECT_EQ(States(), (std::vector<State>{C, N, N, N, N, N, N}));
  EXPECT_EQ(Marks(), ".......");
  EXPECT_TRUE(ClaimsEnabled());

  Tap(buttons::kClaim);
  EXPECT_EQ(UserData::CountCoin(), 25);
  ASSERT_EQ(atCoinPayment.size(), 1u);
  EXPECT_EQ(atCoinPayment[0].first, R"({"firstDayStr":"05/10/2024","listDayClaimed":[0]})") << "saved before it paid";
  engine.RunSeconds(kSettle);
  EXPECT_TRUE(Shown(*reward));
  EXPECT_EQ(ShownRewards(), std::vector<std::string>{"25"});
  EXPECT_TRUE(Shown(*popup));
  EXPECT_EQ(States(), (std::vector<State>{K, N, N, N, N, N, N}));
  EXPECT_EQ(Marks(), "T......");
  EXPECT_TRUE(ClaimsDisabled());

  // Further taps pay nothing and ask for no advert.
  popup->OnSignInTapped(PopupSignIn::kPlain);
  // Called directly, past the disabled buttons, so it is the handler itself that has to turn the
  // claim down.
  popup->OnSignInTapped(PopupSignIn::kDoubled);
  EXPECT_FALSE(sdk.presentation());
  EXPECT_EQ(UserData::CountCoin(), 25);
  EXPECT_EQ(Posts(EventID::UpDateCoin), 1);

  Close(*reward);
  // Closing the reward popup must not tell the home screen; that waits until the sign-in popup
  // closes.
  EXPECT_EQ(Posts(EventID::UpdateUiHomeScreen), 0);
  Close(*popup);
  ASSERT_EQ(Posts(EventID::UpdateUiHomeScreen), 1);
  EXPECT_EQ(std::any_cast<boltbox::TypeUpdateUiHomeScreen>(payloads.back()), boltbox::TypeUpdateUiHomeScreen::noti);

  // The next opening, or a popup built anew after a restart, still has the day claimed.
  EXPECT_EQ(Claimed(), std::vector<int>{0});
  PopupSignIn* rebuilt = BuildSignIn(0, "0");
  Open(*rebuilt);
  EXPECT_FALSE(rebuilt->btClaim->interactable());
}

TEST_F(PopupSignInTest, ADoubledClaimPaysTwiceTheRewardOnlyForAnAdvertWatchedToItsEnd) {
  struct Case {
    const char* name;
    int day;
    std::string claimedBefore;
    int coins;
    int hammers;
    std::vector<std::string> shown;  // power-up first on day 7
  };
  // Day 1 pays 25 coins, doubled to 50. Day 7 pays the 500 coins set below, doubled to 1000, and
  // two Hammers, doubled to four.
  const Case cases[] = {
      {"day 1", 0, "", 50, 0, {"50"}},
      {"day 7, power-up then coins", 6, "0,1,2,3,4,5", 1000, 4, {"x4", "1000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Coins, Hammers and the notes of the listener carry over between cases, so they are emptied
    // for the totals to stand alone.
    UserData::CountCoin(0);
    UserData::SetValuePowerUp("Hammer", 0);
    atCoinPayment.clear();
    OpenSignIn(c.day, c.claimedBefore);
    // Changed after opening and before the tap, so the payment has to take the amount at claim
    // time. It has no effect on the day 1 case.
    popup->configDailySignIn.day7_bonusReward[0].coinTotal = 500;

    Tap(buttons::kClaimDouble);
    ASSERT_TRUE(sdk.presentation());
    EXPECT_EQ(sdk.presentation()->placement, "bonus_reward_signin");
    // Taken from the first advert, the one closed early, and called at the end of the case, when
    // the day has already been paid for.
    const std::function<void()> reportAgain = RewardAction();
    FinishAdvert(/*watched=*/false);
    EXPECT_EQ(UserData::CountCoin(), 0) << "closed early";
    EXPECT_FALSE(boltbox::DailyRewardData::GetInstanceFromData().IsDayClaimed(c.day));
    // A failed try must leave the day open, or the second tap below could not start another
    // advert.
    EXPECT_TRUE(ClaimsEnabled());

    Tap(buttons::kClaimDouble);
    FinishAdvert(/*watched=*/true);
    EXPECT_EQ(UserData::CountCoin(), c.coins);
    EXPECT_EQ(UserData::GetValuePowerUp("Hammer"), c.hammers);
    ASSERT_EQ(atCoinPayment.size(), 1u);
    EXPECT_EQ(atCoinPayment[0].second, c.hammers) << "the power-up is paid before the coins";
    // The claimed day is the last in the list, so its index stands right before the bracket: "0]"
    // for day 1 and "6]" for day 7.
    EXPECT_NE(atCoinPayment[0].first.find(std::to_string(c.day) + "]"), std::string::npos) << "saved before it paid";
    engine.RunSeconds(kSettle);
    EXPECT_EQ(ShownRewards(), c.shown);
    EXPECT_TRUE(ClaimsDisabled());
    reportAgain();
    EXPECT_EQ(UserData::CountCoin(), c.coins) << "one advert, one payment";
    Close(*reward);
    Close(*popup);
  }
}

TEST_F(PopupSignInTest, AMissedDayIsRecoveredForAWatchedAdvertAndTodayStaysToClaim) {
  OpenSignIn(2, "0");  // day 2 missed, day 3 today
  EXPECT_EQ(States(), (std::vector<State>{K, R, C, N, N, N, N}));
  EXPECT_EQ(Marks(), "TR.....");

  // The button is named by the day counted from one, so "2" is the cell with index 1.
  Tap(std::string(buttons::kRecover) + "2");
  ASSERT_TRUE(sdk.presentation());
  EXPECT_EQ(sdk.presentation()->placement, "recover_singlein");
  FinishAdvert(/*watched=*/false);
  EXPECT_EQ(UserData::GetValuePowerUp("Hole"), 0);
  // Neither the reward nor the record may change for an unfinished advert, and the recover button
  // has to stay for the second try.
  EXPECT_EQ(Claimed(), std::vector<int>{0});
  EXPECT_EQ(Marks(), "TR.....");

  Tap(std::string(buttons::kRecover) + "2");
  FinishAdvert(/*watched=*/true);
  EXPECT_EQ(UserData::GetValuePowerUp("Hole"), 1);
  // Day 2 pays one Hole and no coins, so coins here would mean that today's reward was paid
  // instead.
  EXPECT_EQ(UserData::CountCoin(), 0);
  EXPECT_EQ(Claimed(), (std::vector<int>{0, 1}));
  engine.RunSeconds(kSettle);
  EXPECT_EQ(ShownRewards(), std::vector<std::string>{"x1"});
  // Recovering fills the gap without using up today's claim, which is then made below for 50
  // coins.
  EXPECT_EQ(States(), (std::vector<State>{K, K, C, N, N, N, N}));
  EXPECT_TRUE(ClaimsEnabled());

  Close(*reward);
  Tap(buttons::kClaim);
  EXPECT_EQ(UserData::CountCoin(), 50);
  EXPECT_EQ(Claimed(), (std::vector<int>{0, 1, 2}));
}

// Only today's cell can be claimed with the claim buttons, and once. The clock set back or on
// moves today to another day, which pays only if it was never claimed; before the first day and
// after the seventh there is nothing to claim.
TEST_F(PopupSignInTest, TheClockNeverPaysADayTwiceAndOnlyTodayIsClaimed) {
  struct Case {
    const char* name;
    int daysAgo;  // the first day, before the clock moves
    std::string claimed;
    std::chrono::hours clockMove;
    std::vector<State> states;
    bool claimable;
  };
  // The clock moves from the day the popup was first opened. Two days in and set back 24 hours
  // gives index 1, so day 3 shows as normal although it is claimed: it lies ahead again. Set back
  // from the first day, the index is -1 and no cell is current. At index 10 none is current
  // either, and the unclaimed days can be recovered.
  const Case cases[] = {
      {"day 3 claimed, set back to day 2, claimed too", 2, "0,1,2", -24h, {K, K, N, N, N, N, N}, false},
      {"day 3 claimed, set back to day 2, missed", 2, "0,2", -24h, {K, C, N, N, N, N, N}, true},
      {"day 1 claimed, set back before the first day", 0, "0", -24h, {N, N, N, N, N, N, N}, false},
      {"day 1 claimed, moved on two days", 0, "0", 48h, {K, R, C, N, N, N, N}, true},
      {"ten days on, day 1 never claimed", 10, "1,2", 0h, {R, K, K, R, R, R, R}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clock->Set(kFirstDay);
    UserData::CountCoin(0);
    OpenSignIn(c.daysAgo, c.claimed);
    // Closed before the clock moves, so these cases test a fresh opening; a popup left open across
    // a change of day has its own test below.
    Close(*popup);
    clock->Set(kFirstDay + c.clockMove);
    Open(*popup);
    EXPECT_EQ(States(), c.states);
    EXPECT_EQ(ClaimsEnabled(), c.claimable);
    EXPECT_EQ(ClaimsDisabled(), !c.claimable);
    const std::vector<int> before = Claimed();
    const int today = popup->dailyRewardData.GetTodayIndex();
    std::vector<int> after = before;
    // Appended, not sorted, because the record keeps the order of claiming: 0,2 with day 2 claimed
    // late becomes 0,2,1.
    if (c.claimable) after.push_back(today);
    for (int tap = 0; tap < 2; ++tap) popup->OnSignInTapped(PopupSignIn::kPlain);
    popup->OnSignInTapped(PopupSignIn::kDoubled);
    EXPECT_FALSE(sdk.presentation()) << "nothing left to double";
    EXPECT_EQ(Claimed(), after);
    // The claimable days pay in different kinds: index 1 gives a Hole and index 2 gives coins.
    // Adding the coin events to the Hole count lets one check cover both.
    EXPECT_EQ(Posts(EventID::UpDateCoin) + UserData::GetValuePowerUp("Hole"), c.claimable ? 1 : 0) << "paid once at most";

    // Back to the day the clock left: whatever was claimed stays claimed.
    Close(*reward);
    Close(*popup);
    clock->Set(kFirstDay);
    Open(*popup);
    popup->OnSignInTapped(PopupSignIn::kPlain);
    // On the restored day the tap finds a day already claimed or, ten days on, no day at all, so
    // the list must not grow.
    EXPECT_EQ(Claimed(), after);
    Close(*popup);
    // The event list and the Hole count feed the sum above, so both start from nothing in the next
    // case.
    events.clear();
    UserData::SetValuePowerUp("Hole", 0);
  }
}

TEST_F(PopupSignInTest, APopupLeftOpenPastMidnightShowsTheNewDayBeforeItPays) {
  OpenSignIn(0, "");
  clock->Set(kFirstDay + 24h);
  // This tap finds that the day has changed, so it refreshes the cells and pays nothing. Day 1
  // becomes recoverable and day 2 current, and it takes the second tap to claim what the player
  // now sees.
  Tap(buttons::kClaim);
  EXPECT_EQ(UserData::CountCoin(), 0);
  EXPECT_EQ(States(), (std::vector<State>{R, C, N, N, N, N, N}));
  Tap(buttons::kClaim);
  EXPECT_EQ(UserData::GetValuePowerUp("Hole"), 1) << "day 2's reward";
  // Day 1 is not in the list: the first tap neither paid nor recorded it.
  EXPECT_EQ(Claimed(), std::vector<int>{1});
}

}  // namespace
}  // namespace boltboxtest
