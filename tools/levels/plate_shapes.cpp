/*
 * Builds plate outlines centred on the origin, together with spots for screws half an arm's
 * thickness in from the arm ends. The random entry point picks a kind and sizes, enforces minimum
 * proportions and hands over to the fixed builder. Its results depend on the order of the draws:
 * kind, thickness, then lengths, so reordering them changes the plates a seed gives.
 */
#include "plate_shapes.h"

#include <algorithm>
#include <cmath>

namespace boltbox::levels {

using engine::Vec2;

namespace {

// Sizes are kept on a 0.05 grid so that outline corners (and the pieces cut from them) are exact
// in the file.
float Grid(float v) { return std::round(v * 20.0f) / 20.0f; }

}  // namespace

PlateShape MakePlateShape(PlateKind kind, float w, float h, float t) {
  w = Grid(w);
  h = Grid(h);
  t = Grid(t);
  const float x0 = -w / 2, x1 = w / 2, y0 = -h / 2, y1 = h / 2;
  const float e = t / 2;  // screw inset from an arm's end, on the arm's centre line
  PlateShape s;
  s.kind = kind;
  switch (kind) {
    case PlateKind::bar:
      s.outline = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
      // Spots follow the longer side. A 3 by 1 bar with thickness 1 gets -1, 1 and 0 along x, the
      // ends before the centre.
      if (w >= h)
        s.screwSpots = {{x0 + e, 0}, {x1 - e, 0}, {0, 0}};
      else
        s.screwSpots = {{0, y0 + e}, {0, y1 - e}, {0, 0}};
      break;
    case PlateKind::ell:
      s.outline = {{x0, y0}, {x1, y0}, {x1, y0 + t}, {x0 + t, y0 + t}, {x0 + t, y1}, {x0, y1}};
      s.screwSpots = {{x1 - e, y0 + e}, {x0 + e, y1 - e}, {x0 + e, y0 + e}};
      break;
    case PlateKind::tee: {
      const float a = -t / 2, b = t / 2;
      s.outline = {{a, y0}, {b, y0}, {b, y1 - t}, {x1, y1 - t}, {x1, y1}, {x0, y1}, {x0, y1 - t}, {a, y1 - t}};
      s.screwSpots = {{x0 + e, y1 - e}, {x1 - e, y1 - e}, {0, y0 + e}};
      break;
    }
    case PlateKind::you:
      s.outline = {{x0, y0}, {x1, y0}, {x1, y1}, {x1 - t, y1}, {x1 - t, y0 + t}, {x0 + t, y0 + t}, {x0 + t, y1}, {x0, y1}};
      s.screwSpots = {{x0 + e, y1 - e}, {x1 - e, y1 - e}, {0, y0 + e}};
      break;
    case PlateKind::cross: {
      const float a = -t / 2, b = t / 2;
      s.outline = {{a, y0}, {b, y0}, {b, a}, {x1, a}, {x1, b}, {b, b}, {b, y1}, {a, y1}, {a, b}, {x0, b}, {x0, a}, {a, a}};
      s.screwSpots = {{x0 + e, 0}, {x1 - e, 0}, {0, y1 - e}, {0, y0 + e}};
      break;
    }
  }
  // Corners are measured from the origin, so a 3 by 1 bar gets about 1.58, not 1.5.
  for (Vec2 v : s.outline) s.radius = std::max(s.radius, std::sqrt(v.x * v.x + v.y * v.y));
  return s;
}

PlateShape RandomPlateShape(engine::Random& random, bool concave, float crowd) {
  const PlateKind kinds[] = {PlateKind::bar, PlateKind::ell, PlateKind::tee, PlateKind::you, PlateKind::cross};
  // With concave off, Value() isn't called at all, so the flag also shifts the draws that follow.
  const PlateKind kind = concave && random.Value() < 0.6f ? kinds[random.Range(1, 5)] : PlateKind::bar;
  const float t = random.Range(0.95f, 1.25f);
  // Scales lengths from 1.15 on an empty board down to 0.75 at full crowd; thickness isn't scaled.
  const float grow = 1.15f - 0.4f * std::clamp(crowd, 0.0f, 1.0f);
  switch (kind) {
    case PlateKind::bar: {
      const float length = random.Range(2.6f, 4.2f) * grow;
      return MakePlateShape(kind, std::min(length, 7.5f), t, t);
    }
    case PlateKind::ell:
    case PlateKind::you: {
      // A U keeps a gap between its arms wider than a screw ring.
      const float w = random.Range(2.4f, 3.4f) * grow, h = random.Range(2.2f, 3.0f) * grow;
      return MakePlateShape(kind, std::max(w, 2 * t + 0.8f), std::max(h, 2 * t), t);
    }
    case PlateKind::tee:
    case PlateKind::cross: {
      const float w = random.Range(2.8f, 3.6f) * grow, h = random.Range(2.6f, 3.4f) * grow;
      // Three thicknesses leave an arm at least one thickness long on either side of the stem,
      // before grid rounding.
      return MakePlateShape(kind, std::max(w, 3 * t), std::max(h, 3 * t), t);
    }
  }
  return MakePlateShape(PlateKind::bar, 3, t, t);
}

}  // namespace boltbox::levels
