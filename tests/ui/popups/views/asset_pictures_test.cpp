/*
 * Packs a scratch folder holding one real picture and one broken file, deletes the folder, then
 * looks pictures up by path without extension.
 */
#include "ui/popups/views/asset_pictures.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/asset_pack_writer.h"
#include "platform/engine/engine.h"
#include "platform/render/texture.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The pictures come through the pack like every other asset: nothing is read from the folder.
TEST(AssetPictures, DecodesPicturesFromTheAssetPack) {
  testsupport::TempFolder scratch;
  const fs::path folder = scratch.Path() / "assets";
  fs::create_directories(folder / "Sprites" / "Tutorial");
  fs::copy_file(fs::path(BOLTBOX_ASSETS_DIR) / "Sprites" / "Tutorial" / "Ice_1.png", folder / "Sprites" / "Tutorial" / "Ice_1.png");
  // The temporary stream closes when this statement ends, so the text is on disk before packing.
  std::ofstream(folder / "Sprites" / "Broken.png") << "not a picture";
  std::string why;
  ASSERT_TRUE(engine::WriteAssetPack(folder, scratch.Path() / "assets.pack", why)) << why;
  // Must follow the packing, which reads this folder; assetsFolder below then names a path that no
  // longer exists.
  fs::remove_all(folder);

  engine::Engine engine{engine::EngineOptions{.assetsFolder = folder, .assetsPack = scratch.Path() / "assets.pack"}};
  auto& pictures = boltbox::AssetPictures::Of(engine);
  pictures.Prefetch("Sprites/Tutorial/Ice_1");
  const auto& ice = pictures.ForPath("Sprites/Tutorial/Ice_1");
  ASSERT_TRUE(ice);
  EXPECT_EQ(ice->texture->width(), 400);
  EXPECT_EQ(ice->texture->height(), 400);
  // Each gives an empty result for its own reason: bytes that are no picture, a name never packed,
  // and a path that climbs out with "..".
  for (const char* unshown : {"Sprites/Broken", "Sprites/Tutorial/Missing", "../assets/Sprites/Tutorial/Ice_1"})
    EXPECT_FALSE(pictures.ForPath(unshown)) << unshown;
}

}  // namespace
