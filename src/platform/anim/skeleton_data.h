#pragma once
// Authored animation data: named parts ("bones") with a rest pose, named animations that key
// some of the parts' properties over time, and the slots of shapes drawn on the bones. Loaded from
// JSON files in assets/anim/.
#include "platform/anim/skeleton_attachment.h"
#include "platform/engine/math.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::anim {

// What an animation can move on a part, relative to the part's rest pose.
enum class Channel { X, Y, Rotation, ScaleX, ScaleY, Alpha };
inline constexpr int kChannelCount = 6;

struct Key {
  float time = 0;
  float value = 0;
};

struct Curve {
  int bone = 0;
  Channel channel = Channel::X;
  std::vector<Key> keys;  // sorted by time; linear in between, held before the first and after the last
  float Sample(float time) const;
};

struct Animation {
  std::string name;
  float duration = 0;
  std::vector<Curve> curves;
};

struct BonePose {
  Vec2 position{};
  float rotation = 0;  // degrees
  Vec2 scale{1, 1};
  float alpha = 1;
};

struct Bone {
  std::string name;
  int parent = -1;  // an earlier bone, or none
  BonePose rest;
};

class SkeletonData {
 public:
  // Parses the JSON text; on failure returns nothing and puts the problem (naming the element) in
  // *error.
  static std::shared_ptr<const SkeletonData> Parse(const std::string& json, const std::string& source,
                                                   std::string* error);

  const std::string& name() const { return name_; }
  const std::vector<Bone>& bones() const { return bones_; }
  // In drawing order.
  const std::vector<SlotData>& slots() const { return slots_; }
  int FindSlot(const std::string& name) const;
  const Animation* FindAnimation(const std::string& name) const;
  int FindBone(const std::string& name) const;

 private:
  std::string name_;
  std::vector<Bone> bones_;
  std::vector<SlotData> slots_;
  std::map<std::string, Animation> animations_;
};

}  // namespace engine::anim
