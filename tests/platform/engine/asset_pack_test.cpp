/*
 * Packs folders with WriteAssetPack and reads them back through AssetPack and AssetSource, first
 * the game's real assets, then a tiny pack whose bytes are damaged on purpose. Damage that makes
 * the index inconsistent must stop Open with a reason; damage that shows up only in an entry's
 * content must make Read return nothing. SmallPack finds the fields to damage by their place in
 * the file, so its offsets have to follow the pack format.
 */
#include "platform/engine/asset_pack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "platform/engine/asset_pack_writer.h"
#include "platform/engine/asset_source.h"
#include "platform/engine/log.h"
#include "platform/engine/text_file.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends as given, and the temporary stream closes the file at the end of the
// statement, so it can be read straight afterwards.
void WriteFile(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// A failure is recorded with EXPECT because the ASSERT macros cannot be used in a function that
// returns a value.
fs::path Pack(const fs::path& folder, const fs::path& pack) {
  std::string why;
  EXPECT_TRUE(engine::WriteAssetPack(folder, pack, why)) << why;
  return pack;
}

TEST(AssetPack, EveryAssetReadsTheSameBytesThroughThePack) {
  testsupport::TempFolder scratch;
  const fs::path assets = BOLTBOX_ASSETS_DIR;
  const fs::path pack = Pack(assets, scratch.Path() / "assets.pack");
  // No folder behind it: every byte comes from the pack.
  const engine::AssetSource packed(scratch.Path() / "no-folder", pack);
  ASSERT_TRUE(packed.readsPack());
  std::uintmax_t folderBytes = 0;
  std::size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(assets)) {
    if (!entry.is_regular_file()) continue;
    // Paths in a pack are relative to the assets folder and use forward slashes on all platforms.
    const std::string path = entry.path().lexically_relative(assets).generic_string();
    SCOPED_TRACE(path);
    EXPECT_EQ(packed.Read(path), engine::ReadTextFile(entry.path()));
    folderBytes += entry.file_size();
    ++files;
  }
  std::string why;
  // Equal counts show that the pack holds nothing beyond the files just compared.
  EXPECT_EQ(engine::AssetPack::Open(pack, why)->Paths().size(), files);
  // The levels are text that deflates well; the pictures are stored as they are.
  EXPECT_LT(fs::file_size(pack), folderBytes / 2);
}

// A small pack of one stored picture-like file and one deflated text (in that order, paths of one
// length), and where their fields sit.
struct SmallPack {
  testsupport::TempFolder scratch;
  // The map sorts "Sprites" ahead of "config", as capitals come first in ASCII. Both paths are 16
  // characters, so one can overwrite the other without moving anything. The picture's length is
  // given explicitly because its bytes include zeros, which would end a plain literal early.
  std::map<std::string, std::string> files = {
      {"config/lvls.json", std::string(300, '{') + "\"name\": \"Level_1\"" + std::string(300, '}')},
      {"Sprites/icon.png", std::string("\x89PNG\r\n\x1a\n\x00\x01\x02\x03\xfe\xff\x00\x00", 16)},
  };
  std::string bytes;

  SmallPack() {
    for (const auto& [path, content] : files) WriteFile(scratch.Path() / "assets" / path, content);
    bytes = *engine::ReadTextFile(Pack(scratch.Path() / "assets", scratch.Path() / "good.pack"));
  }
  // Where a field of the named entry starts: its path, then method, offset, packed size, size, crc.
  std::size_t Field(const std::string& path, int field) const {
    // The first match is the path in the index, which lies ahead of the data. After the path come
    // one byte of method and four numbers of 4 bytes: for a path at 100 of 16 characters, the
    // method is at 116, the offset at 117, the packed size at 121, the size at 125 and the crc at
    // 129.
    const std::size_t at = bytes.find(path);
    return field == 0 ? at : at + path.size() + (field == 1 ? 0 : 1 + 4 * (field - 2));
  }
  fs::path Write(const std::string& content) const {
    const fs::path file = scratch.Path() / "damaged.pack";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
    return file;
  }
  // Overwrites as many bytes as the replacement has, so the length of the file and the places of
  // all other fields stay the same.
  std::string With(std::size_t at, std::string_view replacement) const {
    std::string changed = bytes;
    changed.replace(at, replacement.size(), replacement);
    return changed;
  }
  // Literal bytes, zeros included.
  template <std::size_t N>
  std::string With(std::size_t at, const char (&replacement)[N]) const {
    // N counts the literal's closing zero, which is left out. Converting the literal to a
    // string_view directly would stop at its first zero and turn "\x00\x00\x00\x7f" into an empty
    // replacement.
    return With(at, std::string_view(replacement, N - 1));
  }
};

TEST(AssetPack, ADamagedIndexIsRefusedWithAReason) {
  SmallPack pack;
  const std::string text = "config/lvls.json", picture = "Sprites/icon.png";
  struct Case {
    const char* name;
    std::string content;
    const char* why;
  };
  // Numbers are little-endian, so "\x00\x00\x00\x7f" is 0x7f000000 and an offset of
  // "\x00\x00\x01\x00" is 65536. The entry count sits at byte 8. Overwriting the picture's path
  // gives "../ites/icon.png", "/prites/icon.png" and, at its seventh character,
  // "Sprite//icon.png". The picture is stored, so both its sizes are 16; 0x11 makes the packed one
  // 17.
  const Case cases[] = {
      {"empty file", "", "not an asset pack"},
      {"another file's start", pack.With(0, "PK\x03\x04"), "not an asset pack"},
      {"entry count far too big", pack.With(8, "\xff\xff\xff\xff"), "entry count"},
      {"one entry more than written", pack.With(8, std::string("\x03", 1)), "damaged index"},
      {"cut inside the index", pack.bytes.substr(0, pack.Field(text, 3)), "ends inside entry"},
      {"a path out of the pack", pack.With(pack.Field(picture, 0), "../"), "bad or repeated path"},
      {"an absolute path", pack.With(pack.Field(picture, 0), "/"), "bad or repeated path"},
      {"an empty path part", pack.With(pack.Field(picture, 0) + 6, "/"), "bad or repeated path"},
      {"the same path twice", pack.With(pack.Field(picture, 0), text), "bad or repeated path"},
      {"an unknown method", pack.With(pack.Field(text, 1), "\x07"), "damaged index"},
      {"a stored entry of two sizes", pack.With(pack.Field(picture, 3), "\x11"), "damaged index"},
      {"a size far too big", pack.With(pack.Field(text, 4), "\x00\x00\x00\x7f"), "damaged index"},
      {"an entry past the end", pack.With(pack.Field(picture, 2), "\x00\x00\x01\x00"), "cut short"},
      {"the data cut short", pack.bytes.substr(0, pack.bytes.size() - 1), "cut short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_FALSE(engine::AssetPack::Open(pack.Write(c.content), why));
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

TEST(AssetPack, ADamagedEntryReadsAsNothingAndIsLogged) {
  SmallPack pack;
  const std::string text = "config/lvls.json", picture = "Sprites/icon.png";
  // The text is the last entry and the crc its last field, so the data starts 4 bytes after that
  // field's start, with the picture's 16 bytes and then the deflated text.
  const std::size_t data = pack.Field(text, 5) + 4;
  struct Case {
    const char* name;
    std::string content;
    std::string path;
  };
  // These changes leave the index consistent, so the pack opens and the fault comes out on
  // reading. A size of "\x01\x01" says at least 257 where the text has 617 bytes; data + 16 + 6 is
  // the seventh byte of the deflated text.
  const Case cases[] = {
      {"a stored byte changed", pack.With(data, "\x01"), picture},
      {"a size that is not the text's", pack.With(pack.Field(text, 4), "\x01\x01"), text},
      {"a checksum that is not the text's", pack.With(pack.Field(text, 5), "\x01\x01"), text},
      {"the text's deflated bytes changed", pack.With(data + 16 + 6, "\x5a\x5a\x5a"), text},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    const auto opened = engine::AssetPack::Open(pack.Write(c.content), why);
    ASSERT_TRUE(opened) << why;
    // A fresh capture for each case keeps an earlier case's message from satisfying the check
    // below.
    engine::LogCapture log;
    EXPECT_FALSE(opened->Read(c.path));
    EXPECT_TRUE(log.Contains("is damaged")) << c.path;
  }
}

// Every single damaged byte and every cut: a pack either refuses to open or reads each of its
// entries as the bytes that were packed, or as nothing.
TEST(AssetPack, NoDamageReadsWrongBytes) {
  SmallPack pack;
  std::vector<std::string> damaged;
  for (std::size_t i = 0; i < pack.bytes.size(); ++i) {
    damaged.push_back(pack.bytes.substr(0, i));
    // The three masks flip the lowest bit, the highest bit and all eight bits of the byte.
    for (const char flip : {'\x01', '\x80', '\xff'}) damaged.push_back(pack.With(i, std::string(1, pack.bytes[i] ^ flip)));
  }
  for (const std::string& content : damaged) {
    std::string why;
    const auto opened = engine::AssetPack::Open(pack.Write(content), why);
    if (!opened) {
      EXPECT_FALSE(why.empty());
      continue;
    }
    for (const std::string& path : opened->Paths()) {
      const auto read = opened->Read(path);
      if (!read) continue;
      // The content may belong to any packed file, not just the one at this path: damage to the
      // path itself can pass unnoticed, as when 'c' ^ 1 turns "config/lvls.json" into
      // "bonfig/lvls.json" with its bytes intact.
      EXPECT_TRUE(std::any_of(pack.files.begin(), pack.files.end(), [&](const auto& file) { return file.second == *read; }))
          << path;
    }
  }
}

TEST(AssetSource, ReadsThePackWhereItIsSoundAndTheFolderOtherwise) {
  SmallPack pack;
  const fs::path folder = pack.scratch.Path() / "assets";
  // Written after the pack was made, so this file tells which of the two sources answered.
  WriteFile(folder / "only_in_folder.txt", "folder");
  const fs::path good = pack.scratch.Path() / "good.pack";

  const engine::AssetSource packed(folder, good);
  EXPECT_TRUE(packed.readsPack());
  EXPECT_EQ(packed.Read("config//lvls.json"), pack.files.at("config/lvls.json"));
  // A sound pack answers alone; a file it lacks is not looked up in the folder.
  EXPECT_EQ(packed.Read("only_in_folder.txt"), std::nullopt);
  // The last two lead to files that do exist, so they are refused for leaving the assets folder,
  // not for being missing.
  for (const char* outside : {"", "/etc/passwd", "../assets/config/lvls.json", "config/../../good.pack"}) {
    EXPECT_EQ(packed.Read(outside), std::nullopt) << outside;
    EXPECT_EQ(engine::AssetSource(folder, "").Read(outside), std::nullopt) << outside;
  }

  EXPECT_FALSE(engine::AssetSource(folder, "").readsPack());
  const engine::AssetSource missing(folder, pack.scratch.Path() / "missing.pack");
  EXPECT_FALSE(missing.readsPack());
  EXPECT_EQ(missing.Read("only_in_folder.txt"), "folder");

  engine::LogCapture log;
  // Eight bytes end before the entry count, so this pack cannot open and the folder takes over,
  // with a log line.
  const engine::AssetSource damaged(folder, pack.Write("BOLTPAK1"));
  EXPECT_FALSE(damaged.readsPack());
  EXPECT_EQ(damaged.Read("only_in_folder.txt"), "folder");
  EXPECT_TRUE(log.Contains("reading the assets folder"));
}

}  // namespace
