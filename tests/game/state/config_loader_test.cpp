/*
 * Checks the game's configuration records in three settings: as default-constructed values, as
 * loaded from the shipped assets folder, and as read from broken files in a temporary folder. The
 * broken-file tests share a fixture whose engine uses that folder as its assets folder, so a test
 * first writes a file and then loads it through LoadConfigRecord or LoadGameConfigs. Errors are
 * compared as text that begins with the file's path and, for a bad member, goes on with the path
 * to that member, so changing the wording of a message breaks these tests.
 */
#include "game/state/config_loader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/state/const_tables.h"
#include "game/state/helper.h"
#include "game/state/order_level.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "support/temp_folder.h"

using namespace boltbox;
namespace fs = std::filesystem;

TEST(ConfigRecords, NewRecordsHoldTheirInitialValues) {
  const ConfigSpin spin;
  EXPECT_EQ(spin.dailySpinCount, 3);
  EXPECT_EQ(spin.countDownFree, 3600);
  // The whole vector is compared, so the number and order of entries are fixed too. The six values
  // add up to 220: they are relative weights, not percentages of 100.
  EXPECT_EQ(spin.percentRewards, (std::vector<float>{10, 50, 50, 10, 50, 50}));
  EXPECT_EQ(ConfigStreak{}.levelStart, 15);
  EXPECT_EQ(DailyRewardCellData{}.coinTotal, 25);
  EXPECT_EQ(DailyRewardCellData{}.rewardType, EnumRewardType::coin);
  const RemoteConfigData remote;
  EXPECT_EQ(remote.inter_capping, 5);
  EXPECT_EQ(remote.rw_Inter_Interval, 5);
  EXPECT_EQ(remote.inter_start_level, 6);
  EXPECT_EQ(remote.RemoveAd_Frequency, 10);
  EXPECT_FLOAT_EQ(remote.timeShowAdBreak, 1.0f);
  EXPECT_TRUE(remote.checkInternet && remote.inter_replay && remote.enable_fx_win);
  EXPECT_EQ(ConstScene::splash, 0);
  EXPECT_EQ(ConstScene::home, 1);
  EXPECT_EQ(ConstScene::main, 2);
  EXPECT_EQ(ConstGame::name_scene_home, "Home");
  EXPECT_EQ(ConstGame::name_scene_gameplay, "MainScene");
  EXPECT_EQ(ConstTag::Screw, "Screw");
  EXPECT_EQ(ConstTag::Panel, "Panel");
}

TEST(ConfigRecords, ShippedFilesLoadAndHoldTogether) {
  // LoadGameConfigs takes no folder. It finds the files through the engine's assets folder, so an
  // engine must exist before the load.
  engine::Engine engine({.assetsFolder = BOLTBOX_ASSETS_DIR});
  const GameConfigsResult loaded = LoadGameConfigs();
  ASSERT_TRUE(loaded.ok()) << loaded.errors.front();
  const GameConfigs& c = loaded.configs;

  // An assertion that stops the test, because the next line reads element 2 and would run past the
  // end of a shorter list.
  ASSERT_EQ(c.tutorialFeature.tutorialFeatures.size(), 5u);
  // The position matters as well as the name: RulesBeyondTypesAreChecked puts door at index 2 and
  // expects the loader to refuse the file.
  EXPECT_EQ(c.tutorialFeature.tutorialFeatures[2].typeFeature, TypeNewFeature::rope);
  EXPECT_EQ(c.spin.percentRewards.size(), c.spin.cellSpins.size());
  EXPECT_EQ(c.streak.levelStart, 15);

  // The shipped order lists Level_1 .. Level_MAX_LEVEL in play order, so every ordered level
  // has an asset name and the random range past it holds numbers.
  const Helper defaults;
  EXPECT_GE(defaults.MAX_LEVEL, 26);
  // Swap_lv is a string member that itself holds JSON text, so it needs a second parse after the
  // file has been read.
  const auto order = ParseOrderLevel(c.gameConfig.remoteConfig.Swap_lv);
  ASSERT_TRUE(order);
  // Stops on a wrong size so that the loop below, which runs to MAX_LEVEL, cannot index past the
  // end. Entry 0 must be Level_1, entry 1 Level_2 and so on.
  ASSERT_EQ(order->levelOrder.size(), static_cast<std::size_t>(defaults.MAX_LEVEL));
  for (int i = 0; i < defaults.MAX_LEVEL; ++i)
    EXPECT_EQ(order->levelOrder[static_cast<std::size_t>(i)].levelName, "Level_" + std::to_string(i + 1));

  // A power-up's free gift comes at its unlock level, so each must unlock inside the ordered levels.
  for (const DataPowerUp& p : c.powerUp.powerUps) EXPECT_LE(p.levelUnlock, defaults.MAX_LEVEL);
}

namespace {

// Members are built in the order declared: the temporary folder, its path, then the engine
// pointer. They are destroyed in reverse, so the engine goes before the folder it reads from.
struct BadConfigFixture : ::testing::Test {
  testsupport::TempFolder temp{"boltbox-config"};
  const fs::path folder = temp.Path();
  // Held by pointer so that it can be created in the constructor body, once the config folder
  // exists.
  std::unique_ptr<engine::Engine> engine;

  BadConfigFixture() {
    fs::create_directories(folder / "config");
    engine = std::make_unique<engine::Engine>(engine::EngineOptions{.assetsFolder = folder});
  }
  // Replaces the whole file, since an ofstream truncates on opening. The unnamed stream is closed
  // at the end of the statement, so the text is written out before the next load.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(folder / "config" / (name + ".json")) << text;
  }
};

}  // namespace

TEST_F(BadConfigFixture, AFileThatFailsIsNamedWithItsProblem) {
  struct Case {
    const char* text;  // nullptr: no file
    const char* problem;
  };
  // Three rows, those with an empty cellSpins beside one weight, also break the rule of one weight
  // per cell. They still expect the wrong type, the unknown member or the oversized number, so
  // faults in single members are reported ahead of the rule that compares two members.
  const Case cases[] = {
      {nullptr, "config/config_spin.json: not found in the assets folder"},
      {"{\"dailySpinCount\": 3,", "config/config_spin.json: not valid JSON"},
      {"[]", "config/config_spin.json: the file: expected an object, got an array"},
      {R"({"dailySpinCount": "3", "countDownFree": 3600, "percentRewards": [1], "cellSpins": []})",
       "config/config_spin.json: dailySpinCount: expected an integer, got a string"},
      {R"({"dailySpinCount": 3, "countDownFree": 3600, "percentRewards": [1]})",
       "config/config_spin.json: cellSpins: missing"},
      {R"({"dailySpinCount": 3, "countDownFree": 3600, "percentRewards": [1], "cellSpins": [
          {"rewardType": "coin", "coin": {"amountCoin": 2.5, "icon": "c"}}]})",
       "config/config_spin.json: cellSpins[0].coin.amountCoin: expected an integer, got a fractional number"},
      {R"({"dailySpinCount": 3, "countDownFree": 3600, "percentRewards": [1], "cellSpins": [
          {"rewardType": "gem", "coin": {"amountCoin": 2, "icon": "c"}}]})",
       "config/config_spin.json: cellSpins[0].rewardType: \"gem\" is not one of coin, powerup"},
      {R"({"dailySpinCount": 3, "countDownFree": 3600, "percentRewards": [1], "cellSpin": [], "cellSpins": []})",
       "config/config_spin.json: cellSpin: unknown member"},
      {R"({"dailySpinCount": 3, "countDownFree": 3600, "percentRewards": [1, 2], "cellSpins": [
          {"rewardType": "coin", "coin": {"amountCoin": 2, "icon": "c"}}]})",
       "config/config_spin.json: percentRewards: needs one weight per cell of cellSpins"},
      {R"({"dailySpinCount": 3, "countDownFree": 3600, "percentRewards": [1], "cellSpins": [
          {"rewardType": "powerup", "coin": {"amountCoin": 2, "icon": "c"}}]})",
       "config/config_spin.json: cellSpins[0].powerUp: missing"},
      {R"({"dailySpinCount": 3000000000, "countDownFree": 3600, "percentRewards": [1], "cellSpins": []})",
       "config/config_spin.json: dailySpinCount: 3000000000 does not fit a 32-bit integer"},
  };
  for (const Case& c : cases) {
    // A null text stands for an absent file. The first row runs before anything has been written,
    // which is fine because fs::remove does not treat a file that is not there as an error.
    if (c.text)
      Write("config_spin", c.text);
    else
      fs::remove(folder / "config" / "config_spin.json");
    // The same name is loaded for each row, so the test relies on every call reading the file
    // again.
    const auto result = LoadConfigRecord<ConfigSpin>("config_spin");
    EXPECT_FALSE(result.record) << c.problem;
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. It leaves room for further detail after the expected text, such as a parser's own
    // message.
    EXPECT_EQ(result.error.rfind(c.problem, 0), 0u) << result.error;
  }
}

TEST_F(BadConfigFixture, RulesBeyondTypesAreChecked) {
  // All five names are accepted ones; only their order is wrong. Index 2 holds door where the
  // shipped file has rope.
  Write("config_tutorial_feature", R"({"tutorialFeatures": [
      {"typeFeature": "specialScrew", "title": "a", "spriteTutorial": []},
      {"typeFeature": "ice", "title": "b", "spriteTutorial": []},
      {"typeFeature": "door", "title": "c", "spriteTutorial": []},
      {"typeFeature": "rope", "title": "d", "spriteTutorial": []},
      {"typeFeature": "chain", "title": "e", "spriteTutorial": []}]})");
  EXPECT_EQ(
      LoadConfigRecord<ConfigTutorialFeature>("config_tutorial_feature")
          .error.rfind("config/config_tutorial_feature.json: tutorialFeatures[2].typeFeature: pages are looked up", 0),
      0u);
  // Two equal tiers show that the increase must be strict. The first tier of 5 is fine by itself,
  // so the error points at index 1.
  Write("config_streak", R"({"levelStart": 15, "rewardStreaks": [
      {"levelStreak": 5, "coin": 1, "powerUp": [], "timeInfynity": 0},
      {"levelStreak": 5, "coin": 1, "powerUp": [], "timeInfynity": 0}]})");
  EXPECT_EQ(LoadConfigRecord<ConfigStreak>("config_streak").error,
            "config/config_streak.json: rewardStreaks[1].levelStreak: tiers must be positive and increasing");
  // The part of a shop file shared by all the faults. It has no outer braces because the loop adds
  // them along with the products.
  constexpr std::string_view kShopPacks = R"("dataNoAds": {"coin": 1, "listPowerUp": []}, "dataBundles": [], "dataCoin": [{"coin": 5}])";
  // With these packs the loader accepts products 0, 1, 5 and 11, as the last test in this file
  // shows. Each row departs from that set in one way: an extra index 6, one id used twice, an
  // empty price, or no product for pack 11.
  const std::pair<std::string_view, std::string_view> kShopFaults[] = {
      {R"([{"index": 0, "productId": "a", "price": "$1"}, {"index": 1, "productId": "b", "price": "$2"},
           {"index": 5, "productId": "c", "price": "$3"}, {"index": 11, "productId": "d", "price": "$4"},
           {"index": 6, "productId": "e", "price": "$5"}])",
       "products[4].index: no pack has the index 6"},
      {R"([{"index": 0, "productId": "a", "price": "$1"}, {"index": 1, "productId": "a", "price": "$2"},
           {"index": 5, "productId": "c", "price": "$3"}, {"index": 11, "productId": "d", "price": "$4"}])",
       "products[1].productId: \"a\" sells two packs"},
      {R"([{"index": 0, "productId": "a", "price": "$1"}, {"index": 1, "productId": "b", "price": ""},
           {"index": 5, "productId": "c", "price": "$3"}, {"index": 11, "productId": "d", "price": "$4"}])",
       "products[1].price: must not be empty"},
      {R"([{"index": 0, "productId": "a", "price": "$1"}, {"index": 1, "productId": "b", "price": "$2"},
           {"index": 5, "productId": "c", "price": "$3"}])",
       "products: pack 11 has no product"},
  };
  for (const auto& [products, error] : kShopFaults) {
    Write("config_shop", "{" + std::string(kShopPacks) + R"(, "products": )" + std::string(products) + "}");
    EXPECT_EQ(LoadConfigRecord<ConfigShop>("config_shop").error, "config/config_shop.json: " + std::string(error));
  }
  // The raw string passes the backslashes on to the file, so Swap_lv reads back as valid JSON. It
  // is refused because levelOrder is a number there, not a list of levels.
  Write("game_config", R"({"remoteConfig": {"inter_capping": 5, "rw_Inter_Interval": 5, "inter_start_level": 6,
      "RemoveAd_Frequency": 10, "timeShowAdBreak": 1, "checkInternet": true, "inter_replay": true,
      "Swap_lv": "{\"levelOrder\": 3}", "enable_fx_win": true}})");
  EXPECT_EQ(LoadConfigRecord<GameConfigScriptable>("game_config")
                .error.rfind("config/game_config.json: remoteConfig.Swap_lv: must be the JSON text", 0),
            0u);
}

TEST_F(BadConfigFixture, LoadingEverythingReportsAndLogsEachFailedFile) {
  engine::LogCapture log;
  Write("config_shop", R"({"dataNoAds": {"coin": 1, "listPowerUp": []}, "dataBundles": [], "dataCoin": [{"coin": 5}],
      "products": [{"index": 0, "productId": "a", "price": "$1"}, {"index": 1, "productId": "b", "price": "$2"},
                   {"index": 5, "productId": "c", "price": "$3"}, {"index": 11, "productId": "d", "price": "$4"}]})");
  const GameConfigsResult loaded = LoadGameConfigs();
  // One failed file does not stop the rest: each of the seven absent files adds its own error, and
  // the shop's record is still filled in.
  EXPECT_EQ(loaded.errors.size(), 7u) << "every file but the shop is missing";
  EXPECT_EQ(loaded.configs.shop.dataCoin.size(), 1u);
  EXPECT_TRUE(log.Contains("Configuration config/config_power_up.json: not found"));
  EXPECT_TRUE(log.Contains("Configuration config/game_config.json: not found"));
}
