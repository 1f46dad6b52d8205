/*
 * Turns one JSON node into an Attachment, checking each value before it is used. ParseAttachment
 * picks the shape by type and reads its numbers and points through Field and Points, then applies
 * the colour and placement shared by all shapes. The helpers report bad input as an empty
 * optional, and ParseAttachment turns that into a message that starts with the caller's element
 * path. On a late failure, such as a bad colour, the output already holds the new shape, so
 * callers should drop it.
 */
#include "platform/anim/skeleton_attachment.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>

namespace engine::anim {

namespace {

using nlohmann::json;

// The type test comes first because get<double> throws on a value that is not a number.
bool Finite(const json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// A field marked positive is also required: when absent it yields nothing and the fallback is
// ignored. Other fields take the fallback when absent, but a present value of the wrong type is
// still an error.
std::optional<float> Field(const json& node, const char* key, float fallback, bool positive) {
  if (!node.contains(key)) return positive ? std::nullopt : std::optional<float>(fallback);
  const json& v = node.at(key);
  if (!Finite(v)) return std::nullopt;
  const float value = v.get<float>();
  if (positive && value <= 0) return std::nullopt;
  return value;
}

// One malformed point rejects the whole list instead of being skipped, so the shape never silently
// loses a corner.
std::optional<std::vector<Vec2>> Points(const json& node, std::size_t minimum) {
  if (!node.contains("points") || !node.at("points").is_array()) return std::nullopt;
  std::vector<Vec2> points;
  for (const json& p : node.at("points")) {
    if (!p.is_array() || p.size() != 2 || !Finite(p[0]) || !Finite(p[1])) return std::nullopt;
    points.push_back({p[0].get<float>(), p[1].get<float>()});
  }
  if (points.size() < minimum) return std::nullopt;
  return points;
}

}  // namespace

std::optional<Color> ParseHexColor(const std::string& text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  // Alpha keeps this 1 when the text has only six digits.
  float channels[4] = {1, 1, 1, 1};
  // Digit pair i starts at character 1 + 2i. Seven characters give i = 0 to 2, nine give i = 0 to
  // 3, so the index stays within channels.
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    const std::string pair = text.substr(1 + i * 2, 2);
    char* end = nullptr;
    const long value = std::strtol(pair.c_str(), &end, 16);
    // strtol stops at the first character that is not a hex digit, so "g0" or "1z" ends short of
    // two characters and is refused. "80" gives 128 / 255, about 0.5.
    if (end != pair.c_str() + 2) return std::nullopt;
    channels[i] = static_cast<float>(value) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<std::string> ParseAttachment(const json& node, const std::string& where, Attachment& out) {
  if (!node.is_object() || !node.contains("type") || !node.at("type").is_string())
    return where + " needs a \"type\" (circle, rect, polygon, polyline)";
  const std::string type = node.at("type").get<std::string>();
  if (type == "circle") {
    const auto radius = Field(node, "radius", 0, true);
    if (!radius) return where + ".radius must be a positive number";
    out.shape = CircleShape{*radius};
  } else if (type == "rect") {
    const auto width = Field(node, "width", 0, true);
    const auto height = Field(node, "height", 0, true);
    const auto corner = Field(node, "corner", 0, false);
    // The corner is read as an optional field, which lets negative numbers through, so its sign is
    // checked here.
    if (!width || !height || !corner || *corner < 0)
      return where + " needs a positive \"width\" and \"height\" and a \"corner\" of 0 or more";
    out.shape = RoundedRectShape{{*width, *height}, *corner};
  } else if (type == "polygon") {
    auto points = Points(node, 3);
    if (!points) return where + ".points must hold at least 3 [x, y] points";
    out.shape = PolygonShape{std::move(*points)};
  } else if (type == "polyline") {
    auto points = Points(node, 2);
    const auto width = Field(node, "width", 0, true);
    if (!points || !width) return where + " needs at least 2 [x, y] points and a positive \"width\"";
    // A "closed" that is not a boolean makes value() throw instead of returning a problem;
    // SkeletonData::Parse catches that exception.
    out.shape = PolylineShape{std::move(*points), *width, node.value("closed", false)};
  } else {
    return where + ".type \"" + type + "\" is not circle, rect, polygon or polyline";
  }
  if (node.contains("color")) {
    const json& c = node.at("color");
    const auto color = c.is_string() ? ParseHexColor(c.get<std::string>()) : std::nullopt;
    if (!color) return where + ".color must be \"#RRGGBB\" or \"#RRGGBBAA\"";
    out.color = *color;
  }
  const auto x = Field(node, "x", 0, false);
  const auto y = Field(node, "y", 0, false);
  const auto rotation = Field(node, "rotation", 0, false);
  if (!x || !y || !rotation) return where + ": x, y and rotation must be numbers";
  out.offset = {*x, *y};
  out.rotation = *rotation;
  return std::nullopt;
}

}  // namespace engine::anim
