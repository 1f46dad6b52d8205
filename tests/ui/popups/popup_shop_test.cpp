// The shop: where each page opens on plain and narrow screens, the store's prices on the pack
// buttons, a pack granted and shown only once the store has sold it, and the free coins for a video.
#include "ui/popups/popup_shop.h"

#include <gtest/gtest.h>

#include "game/state/shop_packs.h"
#include "game/state/user_data.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/shop/shop_fixture.h"
#include "ui/popups/button_pack.h"
#include "ui/popups/popup_receive_reward.h"
#include "ui/popups/views/popup_views.h"

namespace boltboxtest {
namespace {

using boltbox::OpenTypeShop;
using boltbox::PopupShop;
using boltbox::StatusShowShop;
using boltbox::UserData;

// Opens the shop through its event, then checks the scroll position, the prices, the player's
// coins and the reward popup. Purchases and adverts are answered over engine time, so the tests
// look at the coins before and after an answer is due. Rewards reads the cell texts of the popup
// the shop itself uses, which shows what the player is told as well as what was paid.
struct PopupShopTest : ShopFixture {
  PopupShop& popup() { return *shop->GetComponent<PopupShop>(); }
  void Post(OpenTypeShop page) {
    boltbox::EventDispatcher::Instance()->PostEvent(boltbox::EventID::ShowShop, StatusShowShop{.statusShow = true, .typeOpen = page});
  }
  // The index must belong to a pack that has a button, since the lookup's result is used straight
  // away.
  boltbox::ButtonPack& Pack(int index) {
    return *boltbox::FindButton(shop->transform(), "btPack" + std::to_string(index))->gameObject().GetComponent<boltbox::ButtonPack>();
  }
  std::vector<std::string> Rewards() {
    std::vector<std::string> texts;
    for (const auto& cell : popup().popupReceiveReward->cellCreated)
      if (cell) texts.push_back(cell->GetComponentInChildren<engine::ui::Text>()->text());
    return texts;
  }
};

TEST_F(PopupShopTest, EachPageOpensAtItsPlaceAndANarrowScreenShrinksTheList) {
  struct Case {
    OpenTypeShop page;
    float plainY, narrowY;
  };
  // A narrow screen needs shorter scrolls because its list is shrunk: bundles go from 800 to 655
  // and coins from 1790 to 1185. The normal page is the top of the list in both.
  const Case cases[] = {{OpenTypeShop::bundles, 800, 655}, {OpenTypeShop::coin, 1790, 1185}, {OpenTypeShop::normal, 0, 0}};
  Post(OpenTypeShop::normal);
  EXPECT_TRUE(shop->activeSelf()) << "the manager opens it from the scene's bus";
  EXPECT_FALSE(popup().scaleUI);
  for (const Case& c : cases) {
    popup().SetPosOpen(c.page);
    EXPECT_FLOAT_EQ(popup().contentScroll->anchoredPosition().y, c.plainY);
  }
  // Set by hand to test the positions apart from the screen size; the next test covers how the
  // flag comes about. These cases go through the event, not through SetPosOpen directly.
  popup().scaleUI = true;
  for (const Case& c : cases) {
    popup().contentScroll->setAnchoredPosition({0, 0});
    Post(c.page);
    EXPECT_FLOAT_EQ(popup().contentScroll->anchoredPosition().y, c.narrowY);
  }
}

TEST_F(PopupShopTest, OnAScreenNoWiderThan9To16TheListIsShrunkByTheWidthRatio) {
  // 1080 to 2340 is about 0.46, below 9 to 16, which is 0.5625. The size is set before a second
  // shop is built and activated, so its whole set-up sees the narrow screen.
  engine::Screen::Of(engine).setSize({1080, 2340});
  auto* narrow = boltbox::BuildPopupShop(helper->transform(), till->configShop);
  narrow->gameObject().SetActive(true);
  EXPECT_TRUE(narrow->scaleUI);
  const float ratio = helper->WidthScaleRatio();
  EXPECT_LT(ratio, 1);
  // The depth scale is 0, not 1 or the ratio, and the comparison covers it too.
  EXPECT_EQ(narrow->contentScroll->transform().localScale(), (engine::Vec3{ratio, ratio, 0}));
}

TEST_F(PopupShopTest, PackButtonsShowTheStoresPricesAndAPackIsGrantedOnlyWhenSold) {
  Post(OpenTypeShop::coin);
  engine.RunSeconds(kOpened);
  EXPECT_EQ(Pack(boltbox::kFirstCoinPackIndex).label->text(), "$0.99");
  EXPECT_EQ(Pack(boltbox::kFirstBundleIndex + 2).label->text(), "$19.99");
  EXPECT_EQ(Pack(boltbox::kRemoveAdsPackIndex).label->text(), "$2.99");

  UserData::CountCoin(40);
  // The answer comes after 1 second and the delivery half a second later. At 1.2 seconds the
  // purchase is answered but not delivered; at 1.7 it is delivered, and 40 coins become 40 + 1200
  // = 1240.
  store.Configure({.latencySeconds = 1, .deliverySeconds = 0.5, .answer = engine::PurchaseAnswer::Confirm, .failureCode = "x"});
  // Clicked through the button, so its link to the right pack is tested too.
  Pack(boltbox::kFirstCoinPackIndex + 1).btMe->Click();
  engine.RunSeconds(1.2);
  EXPECT_EQ(UserData::CountCoin(), 40) << "the store has not delivered yet";
  EXPECT_FALSE(shopReward->activeSelf());
  engine.RunSeconds(0.5);
  EXPECT_EQ(UserData::CountCoin(), 1240);
  EXPECT_TRUE(shopReward->activeSelf());
  EXPECT_EQ(Rewards(), (std::vector<std::string>{"1200"}));
  EXPECT_EQ(Count(boltbox::EventID::UpDateCoin), 1);
}

TEST_F(PopupShopTest, TheVideoButtonGives25CoinsOnlyWhenTheAdvertIsWatched) {
  Post(OpenTypeShop::normal);
  engine.RunSeconds(kOpened);
  UserData::CountCoin(5);
  // An advert closed early must leave the 5 coins alone and still allow another try; the watched
  // one then brings 5 + 25 = 30.
  sdk.SetRewardedAnswer(engine::RewardedAnswer::ClosedEarly);
  popup().OnTapWatchVideo();
  engine.RunSeconds(10);
  EXPECT_EQ(UserData::CountCoin(), 5);
  sdk.SetRewardedAnswer(engine::RewardedAnswer::Complete);
  popup().OnTapWatchVideo();
  engine.RunSeconds(40);
  EXPECT_EQ(UserData::CountCoin(), 30);
  EXPECT_EQ(Rewards(), (std::vector<std::string>{"25"}));
}

}  // namespace
}  // namespace boltboxtest
