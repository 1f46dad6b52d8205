// The rating popup: stars and the submit button, the review for five stars only, and the review
// ticket's life with the store's answers and failures.
#include "ui/popups/popup_ratting.h"

#include <gtest/gtest.h>

#include "game/state/user_data.h"
#include "platform/services/app_review_service.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "ui/popups/manager_popups_fixture.h"

namespace boltboxtest {
namespace {

using boltbox::PopupRatting;
using boltbox::UserData;
using engine::ReviewErrorCode;

// Taps stars, submits and closes the rating popup, then checks the star pictures, the stored rated
// flag, the log and the review service's counters. The constructor enters scene 2 before a test
// opens the popup. The counters of the review service keep growing through a test, so the tests
// compare them with an earlier reading or count from the start. Closing takes engine time, which
// is run before the popup is expected to be inactive.
struct PopupRattingTest : ManagerPopupsFixture {
  engine::AppReviewService& store = engine::AppReviewService::Of(engine);

  PopupRattingTest() { Enter(2); }
  PopupRatting& popup() { return Logic<PopupRatting>(ratting); }

  // How many stars from the left are lit, and that none after them is.
  int LitStars() {
    // Counting stops at the first star that does not show the rated picture, so a gap is not
    // skipped: lit, unlit, lit gives 1, and the loop below then fails on star 2.
    int lit = 0;
    for (const auto& button : popup().listRateButtons) {
      const auto& sprite = button->gameObject().GetComponent<engine::ui::Image>()->sprite();
      if (sprite && sprite->texture == popup().ratedStar->texture)
        ++lit;
      else
        break;
    }
    // Starts with the star that ended the count, so a star showing neither picture, or with no
    // sprite at all, fails here.
    for (std::size_t i = lit; i < popup().listRateButtons.size(); ++i) {
      const auto& sprite = popup().listRateButtons[i]->gameObject().GetComponent<engine::ui::Image>()->sprite();
      EXPECT_TRUE(sprite && sprite->texture == popup().defaultStar->texture) << "star " << i;
    }
    return lit;
  }
};

TEST_F(PopupRattingTest, SubmitWakesUpOnceAStarIsChosenAndEveryOpeningStartsAgain) {
  Open(ratting);
  EXPECT_FALSE(popup().btSubmit->interactable());
  EXPECT_EQ(LitStars(), 0);
  // Stars are numbered from zero, so a tap on 2 lights three.
  popup().OnRateTapped(2);
  EXPECT_EQ(LitStars(), 3);
  EXPECT_TRUE(popup().btSubmit->interactable());
  popup().OnRateTapped(0);
  EXPECT_EQ(LitStars(), 1) << "a lower choice unlights the stars after it";
  popup().BtClose();
  engine.RunSeconds(kOpened);
  EXPECT_FALSE(ratting->activeSelf());
  EXPECT_FALSE(UserData::IsRated()) << "closing is not rating";

  Open(ratting);
  EXPECT_EQ(LitStars(), 0);
  EXPECT_FALSE(popup().btSubmit->interactable());
}

TEST_F(PopupRattingTest, EverySubmitRecordsTheRatingButOnlyTheFifthStarLaunchesTheReview) {
  struct Case {
    int star;
    int launches;
  };
  // Zero-based again: 0 is one star, 3 is four stars and 4 is the fifth.
  for (const Case& c : {Case{0, 0}, Case{3, 0}, Case{4, 1}}) {
    SCOPED_TRACE(c.star);
    // The flag outlives the popup, so without this reset the second and third cases would pass on
    // the first one's rating.
    UserData::IsRated(false);
    const int launchesBefore = store.launches();
    Open(ratting);
    popup().OnRateTapped(c.star);
    // Cleared just before the submit, so the star line found below comes from this case. The last
    // clearing is in the five-star case, which is why the two StartShowRating lines can still be
    // read after the loop.
    logs.Clear();
    popup().Submit();
    EXPECT_TRUE(UserData::IsRated());
    EXPECT_TRUE(logs.Contains("--> star = " + std::to_string(c.star)));
    engine.RunSeconds(kOpened);
    EXPECT_FALSE(ratting->activeSelf()) << "closed, whatever the stars";
    EXPECT_EQ(store.launches() - launchesBefore, c.launches);
  }
  EXPECT_EQ(store.sheetsShown(), 1);
  EXPECT_TRUE(logs.Contains("StartShowRating start"));
  EXPECT_TRUE(logs.Contains("StartShowRating end"));
}

TEST_F(PopupRattingTest, TheTicketIsAskedForAtTheFirstOpeningAndKeptForTheRun) {
  Open(ratting);
  EXPECT_TRUE(logs.Contains("StartRequestReviewFlow start"));
  EXPECT_TRUE(logs.Contains("StartRequestReviewFlow end"));
  popup().BtClose();
  engine.RunSeconds(kOpened);
  Enter(1);
  Open(ratting);
  EXPECT_EQ(store.ticketRequests(), 1) << "held across openings and scenes";
  popup().OnRateTapped(4);
  popup().Submit();
  // Three frames are run here because the ticket is already held; the second launch below gets
  // five, as it has to request a new ticket first.
  engine.RunFrames(3);
  EXPECT_EQ(store.sheetsShown(), 1);
  EXPECT_EQ(store.ticketRequests(), 1);

  Open(ratting);
  popup().OnRateTapped(4);
  popup().Submit();
  engine.RunFrames(5);
  EXPECT_EQ(store.ticketRequests(), 2) << "used once: the next launch asks for another first";
  EXPECT_EQ(store.sheetsShown(), 2);
}

TEST_F(PopupRattingTest, StoreFailuresAreLoggedAndTheFlowGoesOn) {
  struct Case {
    const char* name;
    engine::AppReviewSettings settings;
    const char* logged;
  };
  // The order matters. The first case leaves no ticket behind, so the second has to request one,
  // gets it, and then fails at the launch.
  const Case cases[] = {
      {"no ticket", {.requestError = ReviewErrorCode::PlayStoreNotFound}, "RATErequestFlowOperation.Error: PlayStoreNotFound"},
      {"the launch fails", {.launchError = ReviewErrorCode::NetworkError}, "RATElaunchFlowOperation.Error: NetworkError"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store.Configure(c.settings);
    const int shown = store.sheetsShown();
    Open(ratting);
    popup().OnRateTapped(4);
    popup().Submit();
    engine.RunSeconds(kOpened);
    EXPECT_FALSE(ratting->activeSelf());
    EXPECT_TRUE(UserData::IsRated());
    EXPECT_TRUE(logs.Contains(c.logged));
    // The log is not cleared between the cases, so this covers the earlier case as well.
    EXPECT_FALSE(logs.Contains("StartShowRating end"));
    EXPECT_EQ(store.sheetsShown(), shown);
  }
  EXPECT_TRUE(logs.Contains("RATElaunchFlowOperation.Error: InvalidRequest")) << "a launch without a ticket shows no sheet";
}

}  // namespace
}  // namespace boltboxtest
