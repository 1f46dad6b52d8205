/*
 * Builds an ordered JSON tree from a level document and then prints it with a layout of its own.
 * Keys come out in the order they are inserted, so the order of the assignments is the field order
 * of the file. Coordinates go through the same rounding that callers can apply beforehand.
 * Optional fields are skipped when they hold their default, which keeps simple levels short.
 */
#include "level_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace boltbox::levels {

namespace {

using json = nlohmann::ordered_json;

// Rounding happens after the float widens to double; otherwise 0.1f would print as
// 0.10000000149011612 instead of 0.1.
json Point(engine::Vec2 p) { return json::array({RoundForFile(p.x), RoundForFile(p.y)}); }
json Point(engine::Vec3 p) { return json::array({RoundForFile(p.x), RoundForFile(p.y), RoundForFile(p.z)}); }

json Points(const std::vector<engine::Vec2>& points) {
  json out = json::array();
  for (auto p : points) out.push_back(Point(p));
  return out;
}

// Channels are clamped to 0..1 and rounded, so 0.5 becomes 128 and prints as 80. Alpha is left out
// when it rounds to 255, which includes 0.999. The buffer fits the longest form: the hash sign,
// eight digits and the terminator.
std::string HexColor(engine::Color c) {
  auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  char text[10];
  if (channel(c.a) == 255)
    std::snprintf(text, sizeof text, "#%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b));
  else
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b), channel(c.a));
  return text;
}

json Ids(const std::vector<std::string>& ids) { return json(ids); }

// Looks through nested arrays at any depth. An empty array holds no object and so stays on one
// line as [].
bool HoldsObject(const json& v) {
  if (v.is_object()) return true;
  if (v.is_array())
    for (const auto& e : v)
      if (HoldsObject(e)) return true;
  return false;
}

// Objects one field a line; arrays without objects in them (points, outlines, id lists) on one line.
void Emit(const json& v, int indent, std::string& out) {
  if (!HoldsObject(v)) {
    out += v.dump();
    return;
  }
  const std::string pad(indent + 2, ' ');
  const bool object = v.is_object();
  out += object ? "{\n" : "[\n";
  bool first = true;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (!first) out += ",\n";
    first = false;
    out += pad;
    if (object) {
      // Only objects have keys, and key() throws on an array iterator. Dumping the key as a JSON
      // string adds the quotes and escapes.
      out += json(it.key()).dump();
      out += ": ";
    }
    Emit(*it, indent + 2, out);
  }
  out += '\n';
  out.append(static_cast<std::size_t>(indent), ' ');
  out += object ? '}' : ']';
}

}  // namespace

// Works to four decimals: 0.123456 scales to 1234.56, rounds to 1235 and returns 0.1235. A tiny
// negative such as -0.00003 rounds to -0, which the comparison with zero catches.
double RoundForFile(double value) {
  const double r = std::round(value * 10000.0) / 10000.0;
  return r == 0 ? 0.0 : r;  // no "-0" in the files
}

std::string WriteLevel(const LevelDocument& d) {
  json root;
  root["version"] = 1;
  if (d.levelHard) root["levelHard"] = true;
  root["plates"] = json::array();
  for (const LevelPlate& p : d.plates) {
    json plate;
    plate["id"] = p.id;
    plate["position"] = Point(p.position);
    if (p.rotation != 0) plate["rotation"] = RoundForFile(p.rotation);
    plate["layer"] = p.layer;
    plate["color"] = HexColor(p.color);
    plate["outline"] = Points(p.outline);
    if (!p.pieces.empty()) {
      json pieces = json::array();
      for (const auto& piece : p.pieces) pieces.push_back(Points(piece));
      plate["pieces"] = pieces;
    }
    if (!p.holdingScrews.empty()) plate["holdingScrews"] = Ids(p.holdingScrews);
    if (!p.otherScrews.empty()) plate["otherScrews"] = Ids(p.otherScrews);
    root["plates"].push_back(plate);
  }
  root["screws"] = json::array();
  for (const LevelScrew& s : d.screws) {
    json screw;
    screw["id"] = s.id;
    screw["position"] = Point(s.position);
    screw["layer"] = s.layer;
    screw["color"] = std::string(ToName(s.colorScrew));
    if (s.typeScew != TypeScew::normal) screw["shape"] = std::string(ToName(s.typeScew));
    if (s.attributeScrew != AttributeScrew::none) screw["attribute"] = std::string(ToName(s.attributeScrew));
    // The door state is written only for door screws, and open counts as the default to leave out.
    if (s.attributeScrew == AttributeScrew::door && s.statusDoor != StatusDoor::open)
      screw["door"] = std::string(ToName(s.statusDoor));
    root["screws"].push_back(screw);
  }
  json boxes;
  boxes["queue"] = json::array();
  for (const LevelBox& b : d.boxQueue.boxes) {
    json slots = json::array();
    for (TypeScew t : b.slots) slots.push_back(std::string(ToName(t)));
    boxes["queue"].push_back(json{{"color", std::string(ToName(b.colorScrew))}, {"slots", slots}});
  }
  // The two position lists travel together: if either differs from its default, both are written.
  if (d.boxQueue.posSingle != LevelBoxQueue::DefaultPosSingle() ||
      d.boxQueue.posMultiple != LevelBoxQueue::DefaultPosMultiple()) {
    boxes["posSingle"] = Points(d.boxQueue.posSingle);
    boxes["posMultiple"] = Points(d.boxQueue.posMultiple);
  }
  if (d.boxQueue.indexPosSingleCenter != LevelBoxQueue::kDefaultIndexPosSingleCenter)
    boxes["indexPosSingleCenter"] = d.boxQueue.indexPosSingleCenter;
  if (d.boxQueue.timeMoveBox != LevelBoxQueue::kDefaultTimeMoveBox)
    boxes["timeMoveBox"] = RoundForFile(d.boxQueue.timeMoveBox);
  root["boxes"] = boxes;
  root["holdingRow"] = json{{"slots", Points(d.holdingRow.slots)}, {"active", d.holdingRow.activeCount}};
  // Chains, ropes and focus ids get no key when empty, unlike plates and screws, which are written
  // even as empty arrays.
  if (!d.chains.empty()) {
    json chains = json::array();
    for (const LevelChain& c : d.chains)
      chains.push_back(json{{"extraScrew", c.extraScrew}, {"mainScrew", c.mainScrew},
                            {"typeLength", std::string(ToName(c.typeLength))}});
    root["chains"] = chains;
  }
  if (!d.ropes.empty()) {
    json ropes = json::array();
    for (const LevelRope& r : d.ropes) ropes.push_back(json{{"startScrew", r.startScrew}, {"endScrew", r.endScrew}});
    root["ropes"] = ropes;
  }
  if (!d.screwFocus.empty()) root["screwFocus"] = Ids(d.screwFocus);
  std::string out;
  Emit(root, 0, out);
  return out + "\n";
}

}  // namespace boltbox::levels
