/*
 * Pictures every catalogue entry at each asked size and lays the thumbnails out in one labelled
 * grid. The work has two phases: first a stage per size walks the whole catalogue and collects
 * full-size pictures under each entry's name, then the sheet is measured, filled and saved. Any
 * failure in the first phase ends the run before a sheet is made. The name links the two phases,
 * so entries must have distinct names, or their pictures would land in one list and be drawn in
 * both cells.
 */
#include "app/screens/contact_sheet.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <utility>

#include "app/game_assets.h"
#include "app/screens/screen_catalogue.h"
#include "app/screens/screen_stage.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/render/texture.h"
#include "ui/popups/views/text_picture.h"

namespace boltbox {
namespace {

constexpr engine::Rgba8 kSheetBack{30, 32, 40, 255};
constexpr engine::Color kTitleInk{0.95f, 0.95f, 0.97f, 1};
constexpr engine::Color kSizeInk{0.65f, 0.67f, 0.74f, 1};
constexpr engine::Color kNoShadow{0, 0, 0, 0};
constexpr int kGap = 14;         // between the pictures of one screen
constexpr int kCellGap = 44;     // between screens
constexpr int kTitleHeight = 46;
constexpr int kSizeHeight = 30;
constexpr int kColumns = 4;

std::string SizeText(engine::PixelSize size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

// Each output pixel the mean of the source pixels it covers.
engine::RgbaImage Shrink(const engine::RgbaImage& source, int width, int height) {
  // Ranges are rounded outwards, so neighbouring output pixels can share a source pixel. Shrinking
  // 540 to 236 gives a step of about 2.29: output 0 averages source columns 0 to 2, and output 1
  // averages columns 2 to 4.
  engine::RgbaImage out(width, height);
  const double sx = static_cast<double>(source.width()) / width, sy = static_cast<double>(source.height()) / height;
  for (int y = 0; y < height; ++y) {
    // At least one row is taken even when the target is larger than the source.
    const int y0 = static_cast<int>(y * sy), y1 = std::max(y0 + 1, static_cast<int>(std::ceil((y + 1) * sy)));
    for (int x = 0; x < width; ++x) {
      const int x0 = static_cast<int>(x * sx), x1 = std::max(x0 + 1, static_cast<int>(std::ceil((x + 1) * sx)));
      double r = 0, g = 0, b = 0, a = 0;
      int count = 0;
      // Rounding up can step past the last row or column, hence the clamp to the source size.
      for (int v = y0; v < std::min(y1, source.height()); ++v)
        for (int u = x0; u < std::min(x1, source.width()); ++u) {
          const engine::Rgba8 p = source.At(u, v);
          r += p.r, g += p.g, b += p.b, a += p.a;
          ++count;
        }
      const auto mean = [count](double sum) { return static_cast<std::uint8_t>(std::lround(sum / std::max(count, 1))); };
      out.Set(x, y, {mean(r), mean(g), mean(b), mean(a)});
    }
  }
  return out;
}

void Paste(engine::RgbaImage& sheet, const engine::RgbaImage& picture, int left, int top) {
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      // Parts beyond the sheet's edge are dropped, so a long title is cut there instead of writing
      // outside the image.
      if (left + x < 0 || top + y < 0 || left + x >= sheet.width() || top + y >= sheet.height()) continue;
      const engine::Rgba8 p = picture.At(x, y);
      if (p.a == 255) {
        sheet.Set(left + x, top + y, p);
        continue;
      }
      const engine::Rgba8 q = sheet.At(left + x, top + y);
      const auto mix = [a = p.a](std::uint8_t over, std::uint8_t under) {
        // Adding 127 before the division rounds to the nearest value: 200 over 100 at alpha 128 is
        // (25600 + 12700 + 127) / 255, which gives 150.
        return static_cast<std::uint8_t>((over * a + under * (255 - a) + 127) / 255);
      };
      // The result is fully opaque whatever the sheet's alpha was.
      sheet.Set(left + x, top + y, {mix(p.r, q.r), mix(p.g, q.g), mix(p.b, q.b), 255});
    }
}

void Write(engine::RgbaImage& sheet, std::string_view text, int pixels, engine::Color ink, int left, int top) {
  // The text is drawn through the current engine, so one must be alive during the call. Text that
  // yields no picture is left out without an error.
  if (auto picture = TextPicture(engine::Engine::current(), text, pixels, ink, kNoShadow, 0))
    Paste(sheet, picture->texture->image(), left, top);
}

struct Shot {
  engine::PixelSize size;
  engine::RgbaImage picture;
};

// Every entry at one size, in catalogue order; false after the first failure (reported).
bool PictureAll(engine::PixelSize size, const ContactSheetOptions& options, std::map<std::string, std::vector<Shot>>& shots,
                std::ostream& err) {
  // One stage serves all entries of this size, so they are opened one after another in it.
  ScreenStage stage(size);
  for (const ScreenEntry& entry : ScreenCatalogue()) {
    if (!stage.Enter(entry.scene)) {
      err << "contact-sheet: " << entry.name << " at " << SizeText(size) << ": its scene did not come up\n";
      return false;
    }
    engine::GameObject* shown = entry.open(stage);
    if (!shown) {
      err << "contact-sheet: " << entry.name << " at " << SizeText(size) << " could not be opened\n";
      return false;
    }
    // Lets the opening animations run before the capture; the time is chosen per entry.
    stage.Run(entry.settleSeconds);
    std::optional<engine::RgbaImage> picture = stage.Capture();
    if (!picture) {
      err << "contact-sheet: no offscreen renderer could be made\n";
      return false;
    }
    if (options.eachFolder) {
      const auto file = *options.eachFolder / (entry.name + "_" + SizeText(size) + ".png");
      if (!picture->SavePng(file)) {
        err << file.string() << ": the picture could not be saved\n";
        return false;
      }
    }
    // The picture is moved away here, so the full-size save has to come before.
    shots[entry.name].push_back({size, std::move(*picture)});
  }
  return true;
}

}  // namespace

int RunContactSheet(const ContactSheetOptions& options, std::ostream& out, std::ostream& err) {
  if (options.eachFolder) std::filesystem::create_directories(*options.eachFolder);
  std::map<std::string, std::vector<Shot>> shots;
  {
    // The game's own lines (a level starting for every gameplay screen) would bury the summary.
    const engine::QuietConsole quiet;
    // With sizes in the outer loop, each entry's list ends up in the order of the asked sizes,
    // which is the order the thumbnails are pasted in.
    for (engine::PixelSize size : options.sizes)
      if (!PictureAll(size, options, shots, err)) return 1;
  }

  const int thumbHeight = options.thumbnailHeight;
  const auto thumbWidth = [thumbHeight](engine::PixelSize size) {
    // Every thumbnail has the same height and its width follows the screen's shape: 540x960 at
    // height 420 becomes 236 wide.
    return static_cast<int>(std::lround(static_cast<double>(size.width) * thumbHeight / size.height));
  };
  // Starts one gap below zero because the loop adds a gap after every picture, including the last.
  // The default sizes give 236 + 315 + 194 plus two gaps of 14, so 773.
  int cellWidth = -kGap;
  for (engine::PixelSize size : options.sizes) cellWidth += thumbWidth(size) + kGap;
  const auto& entries = ScreenCatalogue();
  // Rounds up, so a last row that is not full still gets its space: nine entries take three rows.
  const int rows = static_cast<int>((entries.size() + kColumns - 1) / kColumns);
  const int cellHeight = kTitleHeight + thumbHeight + kSizeHeight;
  // The sheet's own labels need a font, hence an engine.
  engine::Engine labels(GameEngineOptions());
  // One gap leads and one follows each cell, which leaves an equal margin on all sides. With cells
  // 773 wide the sheet is 44 + 4 * 817 = 3312 pixels across.
  engine::RgbaImage sheet(kCellGap + kColumns * (cellWidth + kCellGap), kCellGap + rows * (cellHeight + kCellGap), kSheetBack);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int left = kCellGap + static_cast<int>(i % kColumns) * (cellWidth + kCellGap);
    const int top = kCellGap + static_cast<int>(i / kColumns) * (cellHeight + kCellGap);
    Write(sheet, entries[i].title, 32, kTitleInk, left, top);
    int x = left;
    for (const Shot& shot : shots[entries[i].name]) {
      Paste(sheet, Shrink(shot.picture, thumbWidth(shot.size), thumbHeight), x, top + kTitleHeight);
      Write(sheet, SizeText(shot.size), 20, kSizeInk, x, top + kTitleHeight + thumbHeight + 4);
      // Must advance by the same width and gap that were summed into cellWidth, or the pictures
      // would run into the next cell.
      x += thumbWidth(shot.size) + kGap;
    }
  }
  // A bare file name has an empty parent path, and there is no folder to create for it.
  if (!options.out.parent_path().empty()) std::filesystem::create_directories(options.out.parent_path());
  if (!sheet.SavePng(options.out)) {
    err << options.out.string() << ": the contact sheet could not be saved\n";
    return 1;
  }
  out << "contact-sheet: " << entries.size() << " screens at " << options.sizes.size() << " sizes in "
      << options.out.string() << "\n";
  return 0;
}

}  // namespace boltbox
