#pragma once
// A contact sheet of level thumbnails for designers: plates in their colours, lower layers first,
// screws in their colours, ice as a pale ring, doors as a dark bar (filled when closed), chains and
// ropes as lines. Thumbnails run left to right, top to bottom in level order; a red strip on top
// marks a hard level.
#include <filesystem>
#include <vector>

#include "game/gameplay/level_file.h"
#include "platform/render/rgba_image.h"

namespace boltbox::levels {

struct SheetLayout {
  int columns = 10;
  int cellWidth = 120;
  int cellHeight = 140;
};

engine::Color ScrewColor(ColorScrew color);

// Empty when the software renderer cannot be created.
engine::RgbaImage DrawContactSheet(const std::vector<LevelDocument>& levels, const SheetLayout& layout = {});

}  // namespace boltbox::levels
