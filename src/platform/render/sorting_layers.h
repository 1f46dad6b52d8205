#pragma once
// The named sorting layers, drawn in the order they were added; "Default" always comes first.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
 public:
  SortingLayers() : names_{"Default"} {}

  // Appends a layer above every existing one; adding a known name changes nothing.
  void Add(std::string name);
  // The drawing rank of a layer. An unknown name sorts as "Default", with one warning per name.
  int IndexOf(std::string_view name);
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::vector<std::string> names_;
  std::vector<std::string> warned_;
};

}  // namespace engine
