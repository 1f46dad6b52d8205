/*
 * Reads packs in two stages. Open turns the index into a map and refuses the whole pack at the
 * first inconsistency; Read then fetches one entry's bytes, inflates them if needed and compares
 * their CRC. What passes between them is the file's path, the data start and the map, which Read
 * leaves unchanged. Each Read opens its own stream, so damage in the data shows only when that
 * entry is read.
 */
#include "platform/engine/asset_pack.h"

#include "platform/engine/log.h"

#include <zlib.h>

#include <fstream>
#include <system_error>

namespace engine {

namespace {

// Reads the index from the file's start, field by field; a field past the end reads as nothing.
class IndexReader {
 public:
  explicit IndexReader(std::istream& in) : in_(in) {}
  std::optional<std::string> Text(std::size_t length) {
    std::string text(length, '\0');
    if (!in_.read(text.data(), static_cast<std::streamsize>(length))) return std::nullopt;
    // Counts only bytes really read, so after the last entry it is where the data starts.
    at_ += length;
    return text;
  }
  template <class Int>
  std::optional<Int> Number() {
    const auto bytes = Text(sizeof(Int));
    if (!bytes) return std::nullopt;
    Int value = 0;
    // Lowest byte first: 0x34, 0x12 makes 0x1234 on any host. Going through unsigned char keeps
    // bytes from 0x80 up from sign-extending over the higher ones.
    for (std::size_t i = 0; i < sizeof(Int); ++i)
      value |= static_cast<Int>(static_cast<Int>(static_cast<unsigned char>((*bytes)[i])) << (8 * i));
    return value;
  }
  std::uint64_t at() const { return at_; }

 private:
  std::istream& in_;
  std::uint64_t at_ = 0;
};

// Relative, '/'-separated, no empty, "." or ".." part: a pack cannot name a file outside itself.
bool IsPackPath(std::string_view path) {
  if (path.empty()) return false;
  std::size_t start = 0;
  // The <= lets a trailing slash yield one more, empty part, so "a/" is refused just like "a//b".
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string_view::npos ||
        part.find('\0') != std::string_view::npos)
      return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

std::optional<AssetPack> AssetPack::Open(const std::filesystem::path& file, std::string& why) {
  std::error_code error;
  const std::uint64_t fileSize = std::filesystem::file_size(file, error);
  if (error) {
    why = error.message();
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    why = "cannot be opened";
    return std::nullopt;
  }
  IndexReader index(in);
  if (index.Text(kAssetPackMagic.size()) != kAssetPackMagic) {
    why = "is not an asset pack";
    return std::nullopt;
  }
  const auto count = index.Number<std::uint32_t>();
  if (!count || *count > kAssetPackMaxEntries) {
    why = "has a damaged index (entry count)";
    return std::nullopt;
  }
  AssetPack pack;
  pack.file_ = file;
  for (std::uint32_t i = 0; i < *count; ++i) {
    const auto length = index.Number<std::uint16_t>();
    const auto path = index.Text(length.value_or(0));
    const auto method = index.Number<std::uint8_t>();
    const auto offset = index.Number<std::uint32_t>();
    const auto packedSize = index.Number<std::uint32_t>();
    const auto size = index.Number<std::uint32_t>();
    const auto crc = index.Number<std::uint32_t>();
    // A failed read leaves the stream failed, so the fields after it are missing as well and one
    // test after the last is enough.
    if (!length || !path || !method || !offset || !packedSize || !size || !crc) {
      why = "has a damaged index (it ends inside entry " + std::to_string(i) + ")";
      return std::nullopt;
    }
    const std::string name(*path);
    if (!IsPackPath(name) || pack.entries_.contains(name)) {
      why = "has a damaged index (entry " + std::to_string(i) + " has a bad or repeated path)";
      return std::nullopt;
    }
    const AssetPackEntry entry{static_cast<AssetPackMethod>(*method), *offset, *packedSize, *size, *crc};
    const bool stored = entry.method == AssetPackMethod::stored;
    // The method byte was cast unchecked, so unknown values are caught here.
    if ((!stored && entry.method != AssetPackMethod::zlib) || entry.size > kAssetPackMaxEntrySize ||
        (stored && entry.packedSize != entry.size)) {
      why = "has a damaged index (entry \"" + name + "\")";
      return std::nullopt;
    }
    pack.entries_.emplace(name, entry);
  }
  pack.dataStart_ = index.at();
  for (const auto& [name, entry] : pack.entries_) {
    // Offsets count from the end of the index, so this has to wait until all entries are read. The
    // 64-bit sum keeps two large 32-bit fields from wrapping: a data start of 100, offset 50 and
    // packed size 30 need a file of 180 bytes.
    if (pack.dataStart_ + entry.offset + entry.packedSize > fileSize) {
      why = "is cut short (entry \"" + name + "\" ends past the end of the file)";
      return std::nullopt;
    }
  }
  return pack;
}

std::optional<std::string> AssetPack::Read(std::string_view path) const {
  const auto found = entries_.find(path);
  if (found == entries_.end()) return std::nullopt;
  const AssetPackEntry& entry = found->second;
  const auto damaged = [&](std::string_view what) {
    LogError("asset pack " + file_.string() + ": \"" + std::string(path) + "\" " + std::string(what));
    return std::nullopt;
  };
  // Open has held this size to the file's length, so a damaged index cannot ask for more memory
  // than the file had bytes.
  std::string packed(entry.packedSize, '\0');
  std::ifstream in(file_, std::ios::binary);
  if (!in.seekg(static_cast<std::streamoff>(dataStart_ + entry.offset)) ||
      !in.read(packed.data(), static_cast<std::streamsize>(packed.size())))
    return damaged("cannot be read");
  std::string bytes;
  if (entry.method == AssetPackMethod::stored) {
    bytes = std::move(packed);
  } else {
    bytes.assign(entry.size, '\0');
    // Goes in as the room available and comes out as the bytes written. Data that inflates to more
    // makes uncompress fail; data that inflates to less is caught by the comparison.
    uLongf size = entry.size;
    const int result = uncompress(reinterpret_cast<Bytef*>(bytes.data()), &size,
                                  reinterpret_cast<const Bytef*>(packed.data()), entry.packedSize);
    if (result != Z_OK || size != entry.size) return damaged("is damaged (it does not inflate to its size)");
  }
  const auto crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
  if (crc != entry.crc) return damaged("is damaged (its checksum differs)");
  return bytes;
}

// The paths come out sorted, as the map keeps them.
std::vector<std::string> AssetPack::Paths() const {
  std::vector<std::string> paths;
  paths.reserve(entries_.size());
  for (const auto& [name, entry] : entries_) paths.push_back(name);
  return paths;
}

}  // namespace engine
