#pragma once
// What a skeleton draws: slots, each on one bone, holding filled or stroked shapes in the bone's
// space. Slots draw in the order the file lists them, so later slots lie on top.
#include "platform/engine/math.h"
#include "platform/render/shape_renderer.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine::anim {

struct Attachment {
  Shape shape;
  Color color{};
  Vec2 offset{};      // in the bone's space
  float rotation = 0;  // degrees, about the offset
};

struct SlotData {
  std::string name;
  int bone = 0;
  std::vector<Attachment> attachments;  // may be empty: filled in per object at run time
};

// One attachment from its JSON form:
//   {"type": "circle", "radius": r} | {"type": "rect", "width": w, "height": h, "corner": c}
//   | {"type": "polygon", "points": [[x, y], ...]} | {"type": "polyline", "points": [...], "width": w, "closed": b}
// with optional "color" ("#RRGGBB" or "#RRGGBBAA", white when absent), "x", "y" and "rotation".
// Returns the problem, naming `where`, when the node is not a valid attachment.
std::optional<std::string> ParseAttachment(const nlohmann::json& node, const std::string& where, Attachment& out);

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseHexColor(const std::string& text);

}  // namespace engine::anim
