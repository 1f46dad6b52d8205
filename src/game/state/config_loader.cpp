/*
 * Turns the JSON text of each configuration asset into a typed record and rejects it when a value
 * breaks the game's rules. LoadGameConfigs passes each file name to LoadInto, which calls
 * LoadConfigRecord; that parses the text, fills the record through the ReadValue and ReadRecord
 * overloads, then runs the CheckRecord overload of its type. A broken rule is thrown as
 * ConfigError and ends as text in the result, so one bad file does not keep the others from
 * loading.
 */
#include "game/state/config_loader.h"

#include <algorithm>

#include "game/state/order_level.h"
#include "game/state/shop_packs.h"
#include "game/state/record_reader.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace boltbox {

using nlohmann::json;

void ReadValue(const json& j, const std::string& path, TypePowerUp& out) {
  ReadEnum(j, path, out,
           {{"Hole", TypePowerUp::Hole}, {"Hammer", TypePowerUp::Hammer}, {"ToolBox", TypePowerUp::ToolBox}});
}

// These spellings begin in lower case, unlike those of NewFeatureName, which serve profile keys:
// "ice" belongs in the file and "Ice" in a key.
void ReadValue(const json& j, const std::string& path, TypeNewFeature& out) {
  ReadEnum(j, path, out,
           {{"specialScrew", TypeNewFeature::specialScrew},
            {"ice", TypeNewFeature::ice},
            {"rope", TypeNewFeature::rope},
            {"door", TypeNewFeature::door},
            {"chain", TypeNewFeature::chain}});
}

void ReadValue(const json& j, const std::string& path, EnumRewardType& out) {
  ReadEnum(j, path, out, {{"coin", EnumRewardType::coin}, {"powerup", EnumRewardType::powerup}});
}

void ReadRecord(RecordReader& r, PowerUpSignIn& v) {
  r.Required("type", v.type);
  r.Required("amount", v.amount);
  r.Required("icon", v.icon);
}

void ReadRecord(RecordReader& r, DataPowerUp& v) {
  r.Required("typePowerUp", v.typePowerUp);
  r.Required("levelUnlock", v.levelUnlock);
  r.Required("name", v.name);
  r.Required("price", v.price);
  r.Required("description", v.description);
  r.Required("icon", v.icon);
}

void ReadRecord(RecordReader& r, ConfigPowerUp& v) { r.Required("powerUps", v.powerUps); }

void ReadRecord(RecordReader& r, NewFeature& v) {
  r.Required("typeFeature", v.typeFeature);
  r.Required("levelUnlock", v.levelUnlock);
  r.Required("icon", v.icon);
}

void ReadRecord(RecordReader& r, ConfigNewFeature& v) { r.Required("newFeatures", v.newFeatures); }

void ReadRecord(RecordReader& r, DataTutorialFeature& v) {
  r.Required("typeFeature", v.typeFeature);
  r.Required("title", v.title);
  r.Required("spriteTutorial", v.spriteTutorial);
}

void ReadRecord(RecordReader& r, ConfigTutorialFeature& v) { r.Required("tutorialFeatures", v.tutorialFeatures); }

void ReadRecord(RecordReader& r, DataRewardStreak& v) {
  r.Required("levelStreak", v.levelStreak);
  r.Required("coin", v.coin);
  r.Required("powerUp", v.powerUp);
  r.Required("timeInfynity", v.timeInfynity);
}

void ReadRecord(RecordReader& r, ConfigStreak& v) {
  r.Required("levelStart", v.levelStart);
  r.Required("rewardStreaks", v.rewardStreaks);
}

void ReadRecord(RecordReader& r, CoinSpin& v) {
  r.Required("amountCoin", v.amountCoin);
  r.Required("icon", v.icon);
}

// A cell names only the reward it gives; the other half may be left out.
void ReadRecord(RecordReader& r, CellSpin& v) {
  // Read first, because its value decides which half is required below: a coin cell must have
  // coin, any other cell must have powerUp.
  r.Required("rewardType", v.rewardType);
  if (v.rewardType == EnumRewardType::coin) {
    r.Required("coin", v.coin);
    r.Optional("powerUp", v.powerUp);
  } else {
    r.Required("powerUp", v.powerUp);
    r.Optional("coin", v.coin);
  }
}

void ReadRecord(RecordReader& r, ConfigSpin& v) {
  r.Required("dailySpinCount", v.dailySpinCount);
  r.Required("countDownFree", v.countDownFree);
  r.Required("percentRewards", v.percentRewards);
  r.Required("cellSpins", v.cellSpins);
}

void ReadRecord(RecordReader& r, PowerUpShop& v) {
  r.Required("type", v.type);
  r.Required("amount", v.amount);
  r.Required("icon", v.icon);
}

void ReadRecord(RecordReader& r, DataNoAdsPack& v) {
  r.Required("coin", v.coin);
  r.Required("listPowerUp", v.listPowerUp);
}

void ReadRecord(RecordReader& r, DataBundlesPack& v) {
  r.Required("coin", v.coin);
  r.Required("hour", v.hour);
  r.Required("listPowerUp", v.listPowerUp);
}

void ReadRecord(RecordReader& r, DataCoinPack& v) { r.Required("coin", v.coin); }

void ReadRecord(RecordReader& r, ShopProduct& v) {
  r.Required("index", v.index);
  r.Required("productId", v.productId);
  r.Required("price", v.price);
}

void ReadRecord(RecordReader& r, ConfigShop& v) {
  r.Required("dataNoAds", v.dataNoAds);
  r.Required("dataBundles", v.dataBundles);
  r.Required("dataCoin", v.dataCoin);
  r.Required("products", v.products);
}

void ReadRecord(RecordReader& r, DailyRewardCellData& v) {
  r.Required("rewardType", v.rewardType);
  if (v.rewardType == EnumRewardType::coin) {
    r.Required("coinTotal", v.coinTotal);
    r.Optional("powerUp", v.powerUp);
  } else {
    r.Required("powerUp", v.powerUp);
    r.Optional("coinTotal", v.coinTotal);
  }
}

void ReadRecord(RecordReader& r, ConfigDailySignIn& v) {
  r.Required("dailyRewards", v.dailyRewards);
  r.Required("day7_bonusReward", v.day7_bonusReward);
}

void ReadRecord(RecordReader& r, RemoteConfigData& v) {
  r.Required("inter_capping", v.inter_capping);
  r.Required("rw_Inter_Interval", v.rw_Inter_Interval);
  r.Required("inter_start_level", v.inter_start_level);
  r.Required("RemoveAd_Frequency", v.RemoveAd_Frequency);
  r.Required("timeShowAdBreak", v.timeShowAdBreak);
  r.Required("checkInternet", v.checkInternet);
  r.Required("inter_replay", v.inter_replay);
  // This member is text that itself holds JSON; it is kept as a string here and parsed when
  // CheckRecord tests it.
  r.Required("Swap_lv", v.Swap_lv);
  r.Required("enable_fx_win", v.enable_fx_win);
}

void ReadRecord(RecordReader& r, GameConfigScriptable& v) { r.Required("remoteConfig", v.remoteConfig); }

namespace {

// Rules the types alone cannot carry; each failure names the member at fault.
void Check(bool ok, const std::string& message) {
  // Throwing ends the record's checks at the first failure, so later lines may rely on earlier
  // ones. The message is built before the call even when ok is true, so its expressions must be
  // valid in the passing case too.
  if (!ok) throw ConfigError(message);
}

void CheckRecord(const ConfigPowerUp& c) {
  // Counting catches both a missing entry (0) and a duplicate (2), so a lookup by type has exactly
  // one answer.
  for (TypePowerUp type : {TypePowerUp::Hole, TypePowerUp::Hammer, TypePowerUp::ToolBox}) {
    const auto n = std::count_if(c.powerUps.begin(), c.powerUps.end(),
                                 [type](const DataPowerUp& p) { return p.typePowerUp == type; });
    Check(n == 1, "powerUps: needs exactly one entry for " + std::string(PowerUpName(type)));
  }
  for (std::size_t i = 0; i < c.powerUps.size(); ++i) {
    const std::string at = "powerUps[" + std::to_string(i) + "]";
    Check(c.powerUps[i].levelUnlock >= 1, at + ".levelUnlock: must be a level number (1 or more)");
    Check(c.powerUps[i].price >= 0, at + ".price: must not be negative");
  }
}

void CheckRecord(const ConfigNewFeature& c) {
  for (std::size_t i = 0; i < c.newFeatures.size(); ++i)
    Check(c.newFeatures[i].levelUnlock >= 1,
          "newFeatures[" + std::to_string(i) + "].levelUnlock: must be a level number (1 or more)");
}

void CheckRecord(const ConfigTutorialFeature& c) {
  // Five is the number of TypeNewFeature values; a new one needs this number and the message
  // raised with it. Together with the loop below it rules out gaps and duplicates: ice is 1, so
  // its page must be entry 1.
  Check(c.tutorialFeatures.size() == 5, "tutorialFeatures: needs one page per feature (5)");
  for (std::size_t i = 0; i < c.tutorialFeatures.size(); ++i)
    Check(static_cast<std::size_t>(c.tutorialFeatures[i].typeFeature) == i,
          "tutorialFeatures[" + std::to_string(i) +
              "].typeFeature: pages are looked up by the feature's number, "
              "so entry " +
              std::to_string(i) + " must describe feature " + std::to_string(i));
}

void CheckRecord(const ConfigStreak& c) {
  Check(c.levelStart >= 1, "levelStart: must be a level number (1 or more)");
  // Starting from 0 makes the first tier at least 1. Tiers 3, 5, 5 fail at entry 2, because 5 is
  // not above 5; equal tiers would also share one claimed key.
  int previous = 0;
  for (std::size_t i = 0; i < c.rewardStreaks.size(); ++i) {
    Check(c.rewardStreaks[i].levelStreak > previous,
          "rewardStreaks[" + std::to_string(i) + "].levelStreak: tiers must be positive and increasing");
    previous = c.rewardStreaks[i].levelStreak;
  }
}

void CheckRecord(const ConfigSpin& c) {
  Check(c.percentRewards.size() == c.cellSpins.size(), "percentRewards: needs one weight per cell of cellSpins");
  Check(!c.cellSpins.empty(), "cellSpins: the wheel needs at least one cell");
  // Weights are relative and need not add up to 100: 10, 50, 50, 10, 50, 50 total 220, which gives
  // the first cell 10 in 220. Single zeros are allowed, but a total of 0 would leave no cell to
  // draw.
  float total = 0;
  for (std::size_t i = 0; i < c.percentRewards.size(); ++i) {
    Check(c.percentRewards[i] >= 0, "percentRewards[" + std::to_string(i) + "]: must not be negative");
    total += c.percentRewards[i];
  }
  Check(total > 0, "percentRewards: at least one weight must be above 0");
  Check(c.countDownFree >= 0, "countDownFree: must not be negative");
}

void CheckRecord(const ConfigShop& c) {
  // Both ends of an index range count, hence the + 1: a range from 3 to 6 would hold 6 - 3 + 1 = 4
  // packs.
  Check(c.dataBundles.size() <= kLastBundleIndex - kFirstBundleIndex + 1,
        "dataBundles: at most " + std::to_string(kLastBundleIndex - kFirstBundleIndex + 1) + " bundles fit the pack indices");
  Check(c.dataCoin.size() <= kLastCoinPackIndex - kFirstCoinPackIndex + 1,
        "dataCoin: at most " + std::to_string(kLastCoinPackIndex - kFirstCoinPackIndex + 1) + " coin packs fit the pack indices");
  for (std::size_t i = 0; i < c.products.size(); ++i) {
    const ShopProduct& product = c.products[i];
    const std::string where = "products[" + std::to_string(i) + "]";
    Check(KindOfPack(c, product.index) != ShopPackKind::none, where + ".index: no pack has the index " + std::to_string(product.index));
    Check(!product.productId.empty(), where + ".productId: must not be empty");
    Check(!product.price.empty(), where + ".price: must not be empty");
    // Comparing only with earlier entries tests each pair once and blames the later one: if
    // entries 0 and 2 share an index, the error names products[2].
    for (std::size_t j = 0; j < i; ++j) {
      Check(c.products[j].index != product.index, where + ".index: pack " + std::to_string(product.index) + " is sold twice");
      Check(c.products[j].productId != product.productId, where + ".productId: \"" + product.productId + "\" sells two packs");
    }
  }
  // The loop above shows that each product has a pack; this one shows the reverse, that a pack has
  // a product. Indices without a pack are skipped. An index above kRecoveryPackIndex is not
  // visited, so a new pack numbered beyond it needs a larger bound.
  for (int index = 0; index <= kRecoveryPackIndex; ++index)
    Check(KindOfPack(c, index) == ShopPackKind::none || FindProduct(c, index) != nullptr,
          "products: pack " + std::to_string(index) + " has no product");
}

void CheckRecord(const ConfigDailySignIn& c) {
  Check(c.dailyRewards.size() == 6, "dailyRewards: needs the rewards of days 1 to 6");
  // This has to pass before the next two lines index entries 0 and 1; on a shorter list they would
  // read past the end.
  Check(c.day7_bonusReward.size() == 2, "day7_bonusReward: needs two entries (coins, then a power-up)");
  Check(c.day7_bonusReward[0].rewardType == EnumRewardType::coin, "day7_bonusReward[0].rewardType: must be coin");
  Check(c.day7_bonusReward[1].rewardType == EnumRewardType::powerup, "day7_bonusReward[1].rewardType: must be powerup");
}

void CheckRecord(const GameConfigScriptable& c) {
  // The has_value test comes first so that order is not dereferenced when the text did not parse.
  // The parsed order itself is dropped, as this is only a test.
  const auto order = ParseOrderLevel(c.remoteConfig.Swap_lv);
  Check(order.has_value() && !order->levelOrder.empty(),
        "remoteConfig.Swap_lv: must be the JSON text {\"levelOrder\": [{\"levelName\": ...}, ...]} with one entry "
        "or more");
}

}  // namespace

// On return either record is set or error is filled, not both. The body lives in this source file,
// so other files can use just the instantiations listed after it.
template <class T>
ConfigResult<T> LoadConfigRecord(std::string_view fileName) {
  const std::string file = "config/" + std::string(fileName) + ".json";
  ConfigResult<T> result;
  const auto text = engine::Engine::current().ReadAsset(file);
  if (!text) {
    result.error = file + ": not found in the assets folder " + engine::Engine::current().assetsFolder().string();
    return result;
  }
  try {
    const json parsed = json::parse(*text);
    T record;
    ReadValue(parsed, "", record);
    CheckRecord(record);
    // Set last, so an exception from either step above leaves record empty.
    result.record = std::move(record);
  } catch (const json::parse_error& e) {
    result.error = file + ": not valid JSON (" + e.what() + ")";
  } catch (const ConfigError& e) {
    result.error = file + ": " + e.what();
  }
  return result;
}

// A new record type needs a line here as well as its ReadRecord and CheckRecord overloads; without
// the line, a call from another source file fails to link.
template ConfigResult<ConfigPowerUp> LoadConfigRecord<ConfigPowerUp>(std::string_view);
template ConfigResult<ConfigNewFeature> LoadConfigRecord<ConfigNewFeature>(std::string_view);
template ConfigResult<ConfigTutorialFeature> LoadConfigRecord<ConfigTutorialFeature>(std::string_view);
template ConfigResult<ConfigStreak> LoadConfigRecord<ConfigStreak>(std::string_view);
template ConfigResult<ConfigSpin> LoadConfigRecord<ConfigSpin>(std::string_view);
template ConfigResult<ConfigShop> LoadConfigRecord<ConfigShop>(std::string_view);
template ConfigResult<ConfigDailySignIn> LoadConfigRecord<ConfigDailySignIn>(std::string_view);
template ConfigResult<GameConfigScriptable> LoadConfigRecord<GameConfigScriptable>(std::string_view);

namespace {

// The target is written only on success; after a failure it keeps its default member values, so
// callers have to look at errors before using the configs.
template <class T>
void LoadInto(GameConfigsResult& out, std::string_view fileName, T& target) {
  auto result = LoadConfigRecord<T>(fileName);
  if (result.record) {
    target = std::move(*result.record);
    return;
  }
  engine::LogError("Configuration " + result.error);
  out.errors.push_back(std::move(result.error));
}

}  // namespace

// Each file is tried even after an earlier one failed, so two bad files give two errors, in the
// order of these calls. Names go without folder and extension: "config_spin" becomes
// config/config_spin.json.
GameConfigsResult LoadGameConfigs() {
  GameConfigsResult out;
  LoadInto(out, "config_power_up", out.configs.powerUp);
  LoadInto(out, "config_new_feature", out.configs.newFeature);
  LoadInto(out, "config_tutorial_feature", out.configs.tutorialFeature);
  LoadInto(out, "config_streak", out.configs.streak);
  LoadInto(out, "config_spin", out.configs.spin);
  LoadInto(out, "config_shop", out.configs.shop);
  LoadInto(out, "config_daily_sign_in", out.configs.dailySignIn);
  LoadInto(out, "game_config", out.configs.gameConfig);
  return out;
}

}  // namespace boltbox
