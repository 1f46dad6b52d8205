// The shop's till: a pack is granted only once the store sells it, exactly once per order (the
// order recorded in the profile with the grant, acknowledged after), and a purchase that sells
// nothing says so.
#include "services/shop/shop_store.h"

#include <gtest/gtest.h>

#include "game/state/shop_orders.h"
#include "game/state/shop_packs.h"
#include "game/state/user_data.h"
#include "platform/ui/text.h"
#include "services/shop/shop_fixture.h"
#include "ui/notices/popup_store_notice.h"

namespace boltboxtest {
namespace {

using boltbox::ShopReward;
using boltbox::UserData;
using engine::PurchaseAnswer;

constexpr int kCoins500 = boltbox::kFirstCoinPackIndex;

struct ShopStoreTest : ShopFixture {
  int granted = 0;
  // Counts how often a grant is reported and ignores what was granted. The callback captures the
  // fixture, so it must not be called after the test has ended.
  boltbox::ShopStore::Granted Counting() {
    return [this](const std::vector<ShopReward>&) { ++granted; };
  }
  std::string NoticeTitle() const { return storeNotice->GetComponent<boltbox::PopupStoreNotice>()->textTitle->text(); }
};

TEST_F(ShopStoreTest, APackIsGrantedOnceTheStoreSellsItAndItsOrderIsRecordedAndAcknowledged) {
  UserData::CountCoin(10);
  ASSERT_TRUE(till->Buy(kCoins500, Counting()));
  // The pack stays marked as being bought until the store answers, so this second call is refused
  // and only one order results.
  EXPECT_FALSE(till->Buy(kCoins500, Counting())) << "a second tap while the store answers buys nothing more";
  EXPECT_EQ(UserData::CountCoin(), 10) << "nothing before the store has sold it";
  StoreAnswers();
  EXPECT_EQ(UserData::CountCoin(), 510);
  EXPECT_EQ(granted, 1);
  ASSERT_EQ(store.orders().size(), 1u);
  const engine::StoreOrder& order = store.orders()[0];
  EXPECT_TRUE(boltbox::IsOrderGranted(order.orderId));
  EXPECT_TRUE(order.acknowledged);
  EXPECT_FALSE(till->IsBuying(kCoins500));
}

TEST_F(ShopStoreTest, AnOrderDeliveredAgainGrantsNothingMore) {
  UserData::CountCoin(0);
  till->Buy(kCoins500, Counting());
  StoreAnswers();
  // Sends the same order to the till once more. The recorded order id has to stop it, so the coins
  // stay at 500 and do not reach 1000.
  ASSERT_TRUE(store.DeliverAgain());
  StoreAnswers();
  EXPECT_EQ(UserData::CountCoin(), 500);
  EXPECT_EQ(granted, 1);
  EXPECT_FALSE(storeNotice->activeSelf()) << "nothing to tell";
}

TEST_F(ShopStoreTest, AtTheNextStartAnOrderNotAcknowledgedIsGrantedUnlessItWasGrantedAlready) {
  // The store sold two packs the game never heard of (killed first); the profile holds the grant
  // of the second one (killed after its write, before the acknowledgement).
  store.SetListener(nullptr);
  // Bought from the store directly, past the till and with no listener set, so both orders stay
  // unacknowledged.
  store.Purchase("boltbox.coins_500");
  store.Purchase("boltbox.coins_1200");
  StoreAnswers();
  ASSERT_EQ(store.orders().size(), 2u);
  // Writes only the grant into the profile; the store still sees this order as open.
  boltbox::RecordGrantedOrder(store.orders()[1].orderId);
  UserData::CountCoin(0);

  // The old till is gone after one frame, before its successor is created, as after a restart of
  // the game.
  engine::Destroy(&till->gameObject());
  engine.RunFrames(1);
  till = engine.CreateObject("ShopStore")->AddComponent<boltbox::ShopStore>();
  // Configuration and notice are set before any frame runs, because the new till needs both once
  // the open orders reach it.
  till->configShop = boltbox::LoadGameConfigs().configs.shop;
  till->popupStoreNotice = storeNotice;
  StoreAnswers();
  // 500 from the first order alone; granting both would give 1700.
  EXPECT_EQ(UserData::CountCoin(), 500) << "the first granted, the second not again";
  EXPECT_TRUE(store.orders()[0].acknowledged);
  // An order that was already granted still gets its acknowledgement, otherwise it would remain
  // open in the store.
  EXPECT_TRUE(store.orders()[1].acknowledged);
  EXPECT_TRUE(storeNotice->activeSelf()) << "no shop was waiting for it: the notice says it arrived";
  EXPECT_EQ(NoticeTitle(), "Purchase delivered");
}

TEST_F(ShopStoreTest, ADeclinedFailedOrPendingPurchaseGrantsNothingAndSaysSo) {
  struct Case {
    PurchaseAnswer answer;
    const char* title;
  };
  for (const Case& c : {Case{PurchaseAnswer::Decline, "Purchase cancelled"}, Case{PurchaseAnswer::Failure, "Purchase failed"},
                        Case{PurchaseAnswer::Pending, "Payment pending"}}) {
    SCOPED_TRACE(c.title);
    UserData::CountCoin(10);
    // Hidden again for each answer, so that the notice has to be opened anew and cannot be left
    // over from the previous case.
    storeNotice->SetActive(false);
    store.SetAnswer(c.answer);
    till->Buy(kCoins500, Counting());
    StoreAnswers();
    EXPECT_EQ(UserData::CountCoin(), 10);
    // The counter is not reset between the cases, so it has to stay at zero across all three
    // answers.
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(storeNotice->activeSelf());
    EXPECT_EQ(NoticeTitle(), c.title);
    EXPECT_FALSE(till->IsBuying(kCoins500)) << "the pack can be tried again";
  }
}

}  // namespace
}  // namespace boltboxtest
