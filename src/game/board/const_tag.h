#pragma once
// Tags the tap and cover tests read off colliders.
#include <string_view>

namespace boltbox::ConstTag {

inline constexpr std::string_view Screw = "Screw";
inline constexpr std::string_view Panel = "Panel";

}  // namespace boltbox::ConstTag
