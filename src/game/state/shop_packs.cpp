/*
 * Classifies a pack index against the shop configuration and finds the product that sells it, by
 * linear searches that return the first match.
 */
#include "game/state/shop_packs.h"

namespace boltbox {
namespace {

bool Within(int index, int first, std::size_t count) {
  return index >= first && static_cast<std::size_t>(index - first) < count;
}

}  // namespace

ShopPackKind KindOfPack(const ConfigShop& config, int index) {
  if (index == kRemoveAdsPackIndex) return ShopPackKind::removeAds;
  if (index == kNoAdsBundleIndex) return ShopPackKind::noAdsBundle;
  if (index == kRecoveryPackIndex) return ShopPackKind::recovery;
  // The fixed range and the configured list both limit the index: with two bundles, 3 is a bundle
  // (3 - 2 = 1) and 4 ends as none.
  if (index <= kLastBundleIndex && Within(index, kFirstBundleIndex, config.dataBundles.size())) return ShopPackKind::bundle;
  if (index <= kLastCoinPackIndex && Within(index, kFirstCoinPackIndex, config.dataCoin.size())) return ShopPackKind::coin;
  return ShopPackKind::none;
}

// The pointer refers into config.products, so it must not outlive that list.
const ShopProduct* FindProduct(const ConfigShop& config, int index) {
  for (const ShopProduct& product : config.products)
    if (product.index == index) return &product;
  return nullptr;
}

const ShopProduct* FindProductById(const ConfigShop& config, std::string_view productId) {
  for (const ShopProduct& product : config.products)
    if (product.productId == productId) return &product;
  return nullptr;
}

}  // namespace boltbox
