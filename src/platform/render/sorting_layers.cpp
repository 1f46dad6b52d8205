/*
 * A layer's rank is its position in a vector that is only ever appended to, so a rank handed out
 * for a known name stays valid as layers are added.
 */
#include "platform/render/sorting_layers.h"

#include "platform/engine/log.h"

#include <algorithm>

namespace engine {

void SortingLayers::Add(std::string name) {
  if (std::find(names_.begin(), names_.end(), name) == names_.end()) names_.push_back(std::move(name));
}

int SortingLayers::IndexOf(std::string_view name) {
  if (auto it = std::find(names_.begin(), names_.end(), name); it != names_.end())
    return static_cast<int>(it - names_.begin());
  // Remembered, so that a name looked up for every draw is logged once.
  if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
    warned_.emplace_back(name);
    LogWarning("unknown sorting layer \"" + std::string(name) + "\" drawn as Default");
  }
  return 0;
}

}  // namespace engine
