#pragma once
// The shop's pack indices: every pack button, the remove-ads offer and the recovery kit name their
// pack by one, and the shop configuration holds what each one gives and the product that sells it.
#include <string_view>

#include "game/state/config_shop.h"

namespace boltbox {

inline constexpr int kRemoveAdsPackIndex = 0;
inline constexpr int kNoAdsBundleIndex = 1;
inline constexpr int kFirstBundleIndex = 2;   // dataBundles entry index - 2
inline constexpr int kLastBundleIndex = 4;
inline constexpr int kFirstCoinPackIndex = 5;  // dataCoin entry index - 5
inline constexpr int kLastCoinPackIndex = 10;
inline constexpr int kRecoveryPackIndex = 11;

enum class ShopPackKind { none, removeAds, noAdsBundle, bundle, coin, recovery };

// none for an index no pack of this configuration has.
ShopPackKind KindOfPack(const ConfigShop& config, int index);
// The product that sells the pack, or null.
const ShopProduct* FindProduct(const ConfigShop& config, int index);
const ShopProduct* FindProductById(const ConfigShop& config, std::string_view productId);

}  // namespace boltbox
