#pragma once
// The pixels of a few rectangles, which may overlap, as rectangles that do not: parts of a frame
// to draw again, each pixel once.
#include "platform/render/render_backend.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Exactly the union of the non-empty rectangles given, as rectangles that share no pixel; runs of
// rows with the same columns stay one rectangle.
std::vector<ScreenRect> DisjointUnion(std::span<const ScreenRect> rects);

std::int64_t AreaOf(std::span<const ScreenRect> disjoint);

}  // namespace engine
