// What each kind of pack grants: its contents, its events and its reward lines, bundle hours on
// top of running infinite hearts, and the lasting effects of removing adverts.
#include "services/shop/shop_grant.h"

#include <gtest/gtest.h>

#include "game/state/service_data.h"
#include "game/state/shop_packs.h"
#include "game/state/user_data.h"
#include "services/shop/shop_fixture.h"

namespace boltboxtest {
namespace {

using boltbox::EventID;
using boltbox::GrantPack;
using boltbox::ShopReward;
using boltbox::TypePowerUp;
using boltbox::UserData;
using Kind = ShopReward::Kind;

// config is a copy, so a test can replace its bundles without touching the till. The base
// constructor has already created the till when this initialiser runs.
struct ShopGrantTest : ShopFixture {
  boltbox::ConfigShop config = till->configShop;
};

TEST_F(ShopGrantTest, ABundleAddsItsHoursToTheInfiniteHeartsStillRunning) {
  config.dataBundles = {{.coin = 0, .hour = 24, .listPowerUp = {}}};
  // Two hours are still running, 7200 seconds; the 24 hours of the bundle add 86400, which makes
  // the 93600 expected below.
  helper->StartTimerBundle(2 * 3600, /*incremental=*/false);
  UserData::Is_heart_infinite(true);
  GrantPack(config, boltbox::kFirstBundleIndex);
  EXPECT_NEAR(helper->timeLimitBundle, 26 * 3600, 2) << "give or take the countdown's first ticks";
  EXPECT_TRUE(UserData::Is_heart_infinite());
}

TEST_F(ShopGrantTest, ABundleWithTwoPowerUpsPostsBuyPowerUpForEachAndListsCoinsPowerUpsThenHours) {
  config.dataBundles = {{.coin = 100, .hour = 3, .listPowerUp = {{TypePowerUp::Hole, 2, "Sprites/PowerUp/Hole"},
                                                                 {TypePowerUp::Hammer, 4, "Sprites/PowerUp/Hammer"}}}};
  // Non-zero starting amounts show that a grant adds and does not overwrite: 50 + 100 coins give
  // 150, and 1 + 4 hammers give 5.
  UserData::CountCoin(50);
  UserData::SetValuePowerUp("Hammer", 1);
  const std::vector<ShopReward> listed = GrantPack(config, boltbox::kFirstBundleIndex);
  EXPECT_EQ(listed, (std::vector<ShopReward>{{Kind::coin, 100},
                                              {Kind::powerup, 2, TypePowerUp::Hole, "Sprites/PowerUp/Hole"},
                                              {Kind::powerup, 4, TypePowerUp::Hammer, "Sprites/PowerUp/Hammer"},
                                              {Kind::heart, 3}}));
  EXPECT_EQ(bus, (std::vector<EventID>{EventID::UpDateCoin, EventID::BuyPowerUp, EventID::BuyPowerUp}));
  // bus and busPayloads share their indices. Entry 0 is the coin event, so the power-ups are
  // entries 1 and 2, in the order the bundle lists them.
  EXPECT_EQ(std::any_cast<TypePowerUp>(busPayloads[1]), TypePowerUp::Hole);
  EXPECT_EQ(std::any_cast<TypePowerUp>(busPayloads[2]), TypePowerUp::Hammer);
  EXPECT_EQ(UserData::CountCoin(), 150);
  EXPECT_EQ(UserData::GetValuePowerUp("Hole"), 2);
  EXPECT_EQ(UserData::GetValuePowerUp("Hammer"), 5);
  EXPECT_NEAR(helper->timeLimitBundle, 3 * 3600, 1);
}

TEST_F(ShopGrantTest, CoinPacksAndTheRecoveryKitGiveTheirContentsInOrder) {
  struct Case {
    int index;
    std::vector<ShopReward> listed;
    int coins, hammers, toolBoxes;
  };
  // These packs come from the loaded shop configuration, so changing their contents there means
  // changing these rows. The kit's power-ups are listed without a sprite path, unlike those of a
  // bundle.
  for (const Case& c : {Case{boltbox::kFirstCoinPackIndex, {{Kind::coin, 500}}, 500, 0, 0},
                        Case{boltbox::kFirstCoinPackIndex + 4, {{Kind::coin, 12000}}, 12000, 0, 0},
                        Case{boltbox::kRecoveryPackIndex,
                             {{Kind::coin, 300}, {Kind::powerup, 1, TypePowerUp::Hammer}, {Kind::powerup, 1, TypePowerUp::ToolBox}},
                             300, 1, 1}}) {
    SCOPED_TRACE(c.index);
    // Grants add to the profile, so each row starts again from zero.
    UserData::CountCoin(0);
    UserData::SetValuePowerUp("Hammer", 0);
    UserData::SetValuePowerUp("ToolBox", 0);
    EXPECT_EQ(GrantPack(config, c.index), c.listed);
    EXPECT_EQ(UserData::CountCoin(), c.coins);
    EXPECT_EQ(UserData::GetValuePowerUp("Hammer"), c.hammers);
    EXPECT_EQ(UserData::GetValuePowerUp("ToolBox"), c.toolBoxes);
  }
  // An unknown index yields an empty list and not an error.
  EXPECT_TRUE(GrantPack(config, 10).empty()) << "no pack has index 10";
}

TEST_F(ShopGrantTest, EitherNoAdsPackRemovesAdvertsForGoodAndOnlyTheBundleAddsCoinsWithoutListingThem) {
  struct Case {
    int index;
    int coins;
    std::size_t lines;
  };
  for (const Case& c : {Case{boltbox::kRemoveAdsPackIndex, 0, 1}, Case{boltbox::kNoAdsBundleIndex, 500, 4}}) {
    SCOPED_TRACE(c.index);
    // The previous row removed the adverts for good, so the flag is cleared and the bridge is told
    // to read it again before the next pack is granted.
    boltbox::ServiceData::noAds(false);
    bridge->RefreshRemoveAds();
    UserData::CountCoin(0);
    bus.clear();
    const std::vector<ShopReward> listed = GrantPack(config, c.index);
    // For the bundle, 500 coins reach the profile but none of the 4 lines mentions them. The
    // assertion also guards listed[0] below.
    ASSERT_EQ(listed.size(), c.lines);
    EXPECT_EQ(listed[0].kind, Kind::noads);
    for (const ShopReward& line : listed) EXPECT_NE(line.kind, Kind::coin) << "the coins are not listed";
    EXPECT_EQ(UserData::CountCoin(), c.coins);
    EXPECT_TRUE(boltbox::ServiceData::noAds());
    // RemoveAdsComplete must be the last event posted, after the coin event of the bundle.
    EXPECT_EQ(bus.back(), EventID::RemoveAdsComplete);

    bool closed = false;
    // No frame runs between this call and the check, so the callback has to be called from within
    // ShowInterstitial. Passing false for isCheckTime keeps the time check out of the result.
    bridge->ShowInterstitial("win level", [&closed] { closed = true; }, /*isCheckTime=*/false);
    EXPECT_TRUE(closed) << "the next interstitial closes at once";
    EXPECT_FALSE(sdk.bannerVisible());
  }
}

}  // namespace
}  // namespace boltboxtest
