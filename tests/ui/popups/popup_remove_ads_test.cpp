// The remove-ads offer: closing it opens the hard-level notice it pushed back (and posts nothing
// otherwise), buying it removes adverts once the store has sold it, and a declined purchase leaves
// it open with adverts on.
#include "ui/popups/popup_remove_ads.h"

#include <gtest/gtest.h>

#include "game/state/service_data.h"
#include "services/shop/shop_fixture.h"

namespace boltboxtest {
namespace {

using boltbox::EventID;
using boltbox::PopupRemoveAds;

struct PopupRemoveAdsTest : ShopFixture {
  PopupRemoveAds& popup() { return *removeAds->GetComponent<PopupRemoveAds>(); }
  void OpenOffer() {
    boltbox::EventDispatcher::Instance()->PostEvent(EventID::ShowRemoveAds);
    engine.RunSeconds(kOpened);
    ASSERT_TRUE(removeAds->activeSelf());
  }
};

TEST_F(PopupRemoveAdsTest, ClosingPostsTheHardLevelNoticeOnlyWhenTheOfferHadPushedItBack) {
  for (const bool pending : {false, true, false}) {
    SCOPED_TRACE(pending);
    bus.clear();
    helper->showLevelHardAfterCloseRemoveAds = pending;
    OpenOffer();
    popup().OnTapClose();
    engine.RunSeconds(kOpened);
    EXPECT_FALSE(removeAds->activeSelf());
    EXPECT_EQ(Count(EventID::LevelHard), pending ? 1 : 0);
    EXPECT_FALSE(helper->showLevelHardAfterCloseRemoveAds);
  }
  EXPECT_EQ(PopupRemoveAds::instance, &popup());
}

TEST_F(PopupRemoveAdsTest, BuyingRemovesAdvertsOnceSoldThenClosesWithThePendingNotice) {
  store.SetAnswer(engine::PurchaseAnswer::Decline);
  OpenOffer();
  popup().OnTapBuy();
  StoreAnswers();
  EXPECT_FALSE(boltbox::ServiceData::noAds());
  EXPECT_TRUE(removeAds->activeSelf()) << "declined: the offer stays";
  EXPECT_TRUE(storeNotice->activeSelf());

  helper->showLevelHardAfterCloseRemoveAds = true;
  store.SetAnswer(engine::PurchaseAnswer::Confirm);
  popup().OnTapBuy();
  StoreAnswers();
  engine.RunSeconds(kOpened);
  EXPECT_TRUE(boltbox::ServiceData::noAds());
  EXPECT_EQ(Count(EventID::RemoveAdsComplete), 1);
  EXPECT_FALSE(removeAds->activeSelf());
  EXPECT_EQ(Count(EventID::LevelHard), 1) << "the hard level's notice is not lost to the purchase";
  EXPECT_FALSE(sdk.bannerVisible());
}

}  // namespace
}  // namespace boltboxtest
