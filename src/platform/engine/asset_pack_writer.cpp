/*
 * Builds the whole pack in memory, the index and the data as two growing strings, and writes them
 * out together once every file has been packed. A failure on the way returns early with the reason
 * in why, and a pack already at the target stays as it was until the final rename.
 */
#include "platform/engine/asset_pack_writer.h"

#include "platform/engine/asset_pack.h"
#include "platform/engine/text_file.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <vector>

namespace engine {

namespace {

void Put(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

std::string Deflate(const std::string& bytes) {
  // compressBound is the worst case, so the buffer has room; compress2 then sets size to the real
  // length. An empty result means failure, and the caller stores the file instead.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string packed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION) != Z_OK)
    return {};
  packed.resize(size);
  return packed;
}

}  // namespace

bool WriteAssetPack(const std::filesystem::path& folder, const std::filesystem::path& pack, std::string& why) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (it->is_regular_file()) files.push_back(it->path());
  if (error) {
    why = folder.string() + ": " + error.message();
    return false;
  }
  if (files.size() > kAssetPackMaxEntries) {
    why = folder.string() + ": more files than a pack can hold";
    return false;
  }
  // Sorted, so the same folder always makes the same pack.
  std::sort(files.begin(), files.end());
  std::string index(kAssetPackMagic);
  Put(index, files.size(), 4);
  std::string data;
  for (const auto& file : files) {
    const auto bytes = ReadTextFile(file, &why);
    if (!bytes) {
      why = file.string() + ": " + why;
      return false;
    }
    const std::string path = file.lexically_relative(folder).generic_string();
    std::string packed = Deflate(*bytes);
    // Equal size is no gain: 100 bytes that deflate to 100 are stored. An empty file is stored
    // too, since its deflated form is longer than nothing.
    const bool deflate = !packed.empty() && packed.size() < bytes->size();
    if (!deflate) packed = *bytes;
    // Checked before the fields are written, because Put would silently drop the high bits of a
    // number too big for its field.
    if (path.size() > std::numeric_limits<std::uint16_t>::max() || bytes->size() > kAssetPackMaxEntrySize ||
        data.size() + packed.size() > std::numeric_limits<std::uint32_t>::max()) {
      why = path + ": the pack cannot hold it";
      return false;
    }
    Put(index, path.size(), 2);
    index += path;
    Put(index, static_cast<std::uint8_t>(deflate ? AssetPackMethod::zlib : AssetPackMethod::stored), 1);
    // The offset is the data's length before this entry is appended: if the first packs to 30
    // bytes, the second starts at 30.
    Put(index, data.size(), 4);
    Put(index, packed.size(), 4);
    Put(index, bytes->size(), 4);
    Put(index, crc32(0, reinterpret_cast<const Bytef*>(bytes->data()), static_cast<uInt>(bytes->size())), 4);
    data += packed;
  }
  // Written beside and renamed, so a build stopped half way never leaves a cut pack behind.
  const std::filesystem::path partial = pack.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!(out << index << data) || !out.flush()) {
      why = partial.string() + ": cannot be written";
      return false;
    }
  }
  // The stream was closed at the end of its block; Windows may refuse to rename an open file.
  std::filesystem::rename(partial, pack, error);
  if (error) {
    why = pack.string() + ": " + error.message();
    return false;
  }
  return true;
}

}  // namespace engine
