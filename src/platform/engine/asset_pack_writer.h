#pragma once
// Makes an asset pack (asset_pack.h) of a folder: every regular file under it, by its path relative
// to the folder. A file is deflated when that makes it smaller, else stored as it is (PNGs).
#include <filesystem>
#include <string>

namespace engine {

// False (and `why` says why) when a file cannot be read, the pack cannot be written, or the folder
// holds more than a pack can index.
bool WriteAssetPack(const std::filesystem::path& folder, const std::filesystem::path& pack, std::string& why);

}  // namespace engine
