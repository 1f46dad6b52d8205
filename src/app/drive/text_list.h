#pragma once
// Lists of names in messages: "a, b, c".
#include <string>
#include <string_view>

namespace boltbox::drive {

inline void AppendListed(std::string& list, std::string_view item, std::string_view separator = ", ") {
  if (!list.empty()) list += separator;
  list += item;
}

}  // namespace boltbox::drive
