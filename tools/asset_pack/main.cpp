// boltbox-asset-pack: packs the assets folder into the one file the game reads beside its binary
// (docs/assets.md). The build runs it whenever a file in assets/ changes.
#include "platform/engine/asset_pack_writer.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: boltbox-asset-pack ASSETS_FOLDER PACK_FILE\n";
    return 2;
  }
  std::string why;
  if (!engine::WriteAssetPack(argv[1], argv[2], why)) {
    std::cerr << "boltbox-asset-pack: " << why << "\n";
    return 1;
  }
  return 0;
}
