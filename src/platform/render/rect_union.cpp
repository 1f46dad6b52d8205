/*
 * Sweeps down the strips between consecutive top and bottom edges of the input rectangles. In each
 * strip the columns of the rectangles crossing it merge into runs, and a run either starts an
 * output rectangle or lengthens the one directly above it. Empty input gives an empty result.
 */
#include "platform/render/rect_union.h"

#include <algorithm>
#include <utility>

namespace engine {

std::vector<ScreenRect> DisjointUnion(std::span<const ScreenRect> rects) {
  std::vector<ScreenRect> sorted;
  std::vector<int> rows;
  for (const ScreenRect& r : rects) {
    if (r.width <= 0 || r.height <= 0) continue;
    sorted.push_back(r);
    rows.push_back(r.y);
    rows.push_back(r.y + r.height);
  }
  std::sort(sorted.begin(), sorted.end(), [](const ScreenRect& a, const ScreenRect& b) { return a.y < b.y; });
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());

  // Strip by strip (rows between two consecutive edges), the merged columns of the rectangles
  // crossing it; a run of columns the strip above had too grows that strip's rectangle.
  std::vector<ScreenRect> out;
  // Points into sorted, which must not change once the sweep begins.
  std::vector<const ScreenRect*> active;
  std::vector<std::pair<int, int>> runs;
  std::vector<std::pair<std::pair<int, int>, std::size_t>> above, here;  // a run and its rectangle
  std::size_t next = 0;
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
    const int top = rows[i], bottom = rows[i + 1];
    // Bottom edges are exclusive: a rectangle with y 0 and height 4 has left by the strip starting
    // at row 4.
    std::erase_if(active, [top](const ScreenRect* r) { return r->y + r->height <= top; });
    while (next < sorted.size() && sorted[next].y <= top) active.push_back(&sorted[next++]);
    runs.clear();
    for (const ScreenRect* r : active) runs.push_back({r->x, r->x + r->width});
    std::sort(runs.begin(), runs.end());
    here.clear();
    for (std::size_t k = 0; k < runs.size();) {
      // Touching runs merge like overlapping ones: 0..4 and 4..6 become 0..6.
      std::pair<int, int> run = runs[k++];
      while (k < runs.size() && runs[k].first <= run.second) run.second = std::max(run.second, runs[k++].second);
      const auto same = std::find_if(above.begin(), above.end(), [&](const auto& a) { return a.first == run; });
      if (same != above.end() && out[same->second].y + out[same->second].height == top) {
        out[same->second].height = bottom - out[same->second].y;
        here.push_back(*same);
      } else {
        out.push_back({run.first, top, run.second - run.first, bottom - top});
        here.push_back({run, out.size() - 1});
      }
    }
    // A strip without runs leaves above empty, so no rectangle grows across a gap.
    std::swap(above, here);
  }
  return out;
}

std::int64_t AreaOf(std::span<const ScreenRect> disjoint) {
  std::int64_t area = 0;
  // Widened before multiplying, so the product is not cut to an int; overlapping input would count
  // shared pixels twice.
  for (const ScreenRect& r : disjoint) area += std::int64_t{r.width} * r.height;
  return area;
}

}  // namespace engine
