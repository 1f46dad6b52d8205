#pragma once
// The assets folder shipped as one file beside the game. Layout, little-endian throughout:
//   "BOLTPAK1", entry count (u32), then per entry: path length (u16), the path ('/'-separated,
//   relative), method (u8: 0 stored, 1 zlib), offset into the data (u32), packed size (u32),
//   size (u32), CRC-32 of the bytes (u32); then the data, the entries' packed bytes.
// Opening reads and checks the index only; each read fetches one entry from the file, so reads from
// several threads need no lock.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr std::string_view kAssetPackMagic = "BOLTPAK1";
inline constexpr std::uint32_t kAssetPackMaxEntries = 1u << 16;
// Far above any asset the game has; a damaged size must not ask for gigabytes.
inline constexpr std::uint32_t kAssetPackMaxEntrySize = 64u << 20;

enum class AssetPackMethod : std::uint8_t { stored = 0, zlib = 1 };

struct AssetPackEntry {
  AssetPackMethod method = AssetPackMethod::stored;
  std::uint32_t offset = 0;
  std::uint32_t packedSize = 0;
  std::uint32_t size = 0;
  std::uint32_t crc = 0;
};

class AssetPack {
 public:
  // Nothing when the file cannot be read or its index is damaged; `why` says what is wrong.
  static std::optional<AssetPack> Open(const std::filesystem::path& file, std::string& why);

  // An entry's bytes; nothing when the path is not in the pack or the entry is damaged (logged).
  std::optional<std::string> Read(std::string_view path) const;
  std::vector<std::string> Paths() const;

 private:
  std::filesystem::path file_;
  std::uint64_t dataStart_ = 0;
  std::map<std::string, AssetPackEntry, std::less<>> entries_;
};

}  // namespace engine
