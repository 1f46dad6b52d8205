#pragma once
// The contact-sheet verb: every screen and popup of the catalogue pictured at each screen size,
// side by side in one PNG, so a look at one picture checks them all.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <vector>

#include "platform/render/render_backend.h"

namespace boltbox {

inline const std::vector<engine::PixelSize> kContactSheetSizes{{540, 960}, {720, 960}, {1080, 2340}};

struct ContactSheetOptions {
  std::filesystem::path out;
  std::vector<engine::PixelSize> sizes = kContactSheetSizes;
  // Also every picture at full size, as <name>_<W>x<H>.png in this folder.
  std::optional<std::filesystem::path> eachFolder;
  int thumbnailHeight = 420;
};

// 0 when the sheet was written (one summary line to out); 1 when a screen could not be brought up or pictured, or a file
// could not be saved (what went wrong goes to err).
int RunContactSheet(const ContactSheetOptions& options, std::ostream& out, std::ostream& err);

}  // namespace boltbox
