/*
 * Builds an immutable SkeletonData from JSON text and answers lookups and curve samples on it.
 * Parse reads bones, then slots, then animations, because slots and curves refer to bones by name
 * and store the index FindBone gives. Any problem is thrown and caught at the end of Parse, so a
 * caller gets either a complete skeleton or null, never a partial one. The checks made here, such
 * as parents before children, valid bone indices and sorted non-empty keys, are what posing,
 * drawing and Curve::Sample rely on.
 */
#include "platform/anim/skeleton_data.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine::anim {

namespace {

using nlohmann::json;

std::optional<Channel> ChannelNamed(const std::string& name) {
  static const std::map<std::string, Channel> kNames = {
      {"x", Channel::X},           {"y", Channel::Y},           {"rotation", Channel::Rotation},
      {"scaleX", Channel::ScaleX}, {"scaleY", Channel::ScaleY}, {"alpha", Channel::Alpha}};
  auto it = kNames.find(name);
  return it == kNames.end() ? std::nullopt : std::optional<Channel>(it->second);
}

// Thrown by the parsing code below and caught inside Parse, which puts the source name in front of
// the text.
struct Problem {
  std::string text;
};

// An absent key gives the fallback, while a present value of the wrong type throws, so a typing
// mistake in the file is not hidden by a default.
float Number(const json& node, const char* key, float fallback, const std::string& where) {
  if (!node.contains(key)) return fallback;
  const json& v = node.at(key);
  if (!v.is_number() || !std::isfinite(v.get<double>())) throw Problem{where + "." + key + " is not a number"};
  return v.get<float>();
}

}  // namespace

// Binary search for the first key later than time; the key before it starts the segment. The early
// returns guarantee that both exist. Keys sharing a time make a step: with (0, 0), (1, 10), (1,
// 20), (2, 30), time 1 gives 20 and time 1.5 gives 25, while times just below 1 approach 10.
float Curve::Sample(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  auto prev = next - 1;
  const float span = next->time - prev->time;
  const float t = span > 0 ? (time - prev->time) / span : 1;
  return Lerp(prev->value, next->value, t);
}

std::shared_ptr<const SkeletonData> SkeletonData::Parse(const std::string& text, const std::string& source,
                                                        std::string* error) {
  auto data = std::make_shared<SkeletonData>();
  try {
    const json root = json::parse(text);
    if (!root.is_object()) throw Problem{"the file is not a JSON object"};
    data->name_ = root.value("name", source);
    if (!root.contains("bones") || !root.at("bones").is_array() || root.at("bones").empty())
      throw Problem{"\"bones\" must be a non-empty array"};
    for (std::size_t i = 0; i < root.at("bones").size(); ++i) {
      const json& b = root.at("bones")[i];
      const std::string where = "bones[" + std::to_string(i) + "]";
      if (!b.is_object() || !b.contains("name") || !b.at("name").is_string())
        throw Problem{where + " needs a \"name\""};
      Bone bone;
      bone.name = b.at("name").get<std::string>();
      // Names must be unique because FindBone returns the first match, which would leave a second
      // bone of the same name unreachable.
      if (data->FindBone(bone.name) >= 0) throw Problem{where + " repeats the bone name \"" + bone.name + "\""};
      if (b.contains("parent")) {
        if (!b.at("parent").is_string()) throw Problem{where + ".parent is not a name"};
        // Only bones already added can be found, so a parent's index is always lower than its
        // child's. That rules out cycles and lets poses be combined in one forward pass.
        bone.parent = data->FindBone(b.at("parent").get<std::string>());
        if (bone.parent < 0) throw Problem{where + ".parent names no earlier bone"};
      }
      bone.rest.position = {Number(b, "x", 0, where), Number(b, "y", 0, where)};
      bone.rest.rotation = Number(b, "rotation", 0, where);
      bone.rest.scale = {Number(b, "scaleX", 1, where), Number(b, "scaleY", 1, where)};
      bone.rest.alpha = Number(b, "alpha", 1, where);
      data->bones_.push_back(std::move(bone));
    }
    const json slots = root.value("slots", json::array());
    if (!slots.is_array()) throw Problem{"\"slots\" must be an array"};
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const json& s = slots[i];
      const std::string where = "slots[" + std::to_string(i) + "]";
      if (!s.is_object() || !s.contains("name") || !s.at("name").is_string())
        throw Problem{where + " needs a \"name\""};
      SlotData slot;
      slot.name = s.at("name").get<std::string>();
      if (data->FindSlot(slot.name) >= 0) throw Problem{where + " repeats the slot name \"" + slot.name + "\""};
      // A missing bone, one that is not a string and an unknown name all become -1 and share one
      // error. Past the check the index is valid for bones_, and the renderer uses it without a
      // further test.
      slot.bone = s.contains("bone") && s.at("bone").is_string() ? data->FindBone(s.at("bone").get<std::string>()) : -1;
      if (slot.bone < 0) throw Problem{where + ".bone names no bone"};
      // An absent list is allowed and leaves the slot empty, ready for attachments set per object.
      const json attachments = s.value("attachments", json::array());
      if (!attachments.is_array()) throw Problem{where + ".attachments must be an array"};
      for (std::size_t k = 0; k < attachments.size(); ++k) {
        Attachment attachment;
        if (auto problem = ParseAttachment(attachments[k], where + ".attachments[" + std::to_string(k) + "]", attachment))
          throw Problem{*problem};
        slot.attachments.push_back(std::move(attachment));
      }
      data->slots_.push_back(std::move(slot));
    }
    const json animations = root.value("animations", json::object());
    if (!animations.is_object()) throw Problem{"\"animations\" must be an object"};
    for (const auto& [name, a] : animations.items()) {
      const std::string where = "animations." + name;
      Animation animation;
      animation.name = name;
      if (!a.is_object()) throw Problem{where + " must be an object"};
      // Kept in a named variable because items() only refers to the JSON it walks; calling it on
      // the temporary from value() would leave the loop with a dangling reference.
      const json keyedBones = a.value("bones", json::object());
      for (const auto& [boneName, channels] : keyedBones.items()) {
        const int bone = data->FindBone(boneName);
        if (bone < 0) throw Problem{where + " keys the unknown bone \"" + boneName + "\""};
        for (const auto& [channelName, keys] : channels.items()) {
          const auto channel = ChannelNamed(channelName);
          const std::string at = where + "." + boneName + "." + channelName;
          if (!channel) throw Problem{at + " is not a channel (x, y, rotation, scaleX, scaleY, alpha)"};
          if (!keys.is_array() || keys.empty()) throw Problem{at + " needs a non-empty array of [time, value] keys"};
          Curve curve{bone, *channel, {}};
          for (const json& k : keys) {
            if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number())
              throw Problem{at + " has a key that is not [time, value]"};
            const Key key{k[0].get<float>(), k[1].get<float>()};
            // Equal times pass, so 0, 0.5, 0.5, 1 is accepted as a step, while 0, 1, 0.5 is
            // refused. The binary search in Curve::Sample needs this order.
            if (!std::isfinite(key.time) || !std::isfinite(key.value) || key.time < 0 ||
                (!curve.keys.empty() && key.time < curve.keys.back().time))
              throw Problem{at + " has keys out of time order"};
            curve.keys.push_back(key);
            animation.duration = std::max(animation.duration, key.time);
          }
          animation.curves.push_back(std::move(curve));
        }
      }
      // The authored duration can only lengthen the animation. With the last key at 1.2, a
      // duration of 2 gives 2, holding the final values, and a duration of 1 still gives 1.2.
      animation.duration = std::max(animation.duration, Number(a, "duration", 0, where));
      data->animations_.emplace(name, std::move(animation));
    }
  } catch (const Problem& p) {
    if (error) *error = source + ": " + p.text;
    return nullptr;
  } catch (const json::exception& e) {
    // Covers malformed JSON as well as type errors thrown by value() and get(), such as a "name"
    // that is not a string.
    if (error) *error = source + ": " + e.what();
    return nullptr;
  }
  return data;
}

// The pointer refers into animations_, so whoever keeps it must also keep the SkeletonData alive.
const Animation* SkeletonData::FindAnimation(const std::string& name) const {
  auto it = animations_.find(name);
  return it == animations_.end() ? nullptr : &it->second;
}

int SkeletonData::FindSlot(const std::string& name) const {
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].name == name) return static_cast<int>(i);
  return -1;
}

// A linear scan giving the index or -1. Parse also calls it while bones_ is still growing, and
// then it sees only the earlier bones.
int SkeletonData::FindBone(const std::string& name) const {
  for (std::size_t i = 0; i < bones_.size(); ++i)
    if (bones_[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace engine::anim
