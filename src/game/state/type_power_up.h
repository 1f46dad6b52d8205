#pragma once
// The three power-ups. A power-up's name is also the suffix of its profile keys ("powerUpHammer").
#include <cstdint>
#include <optional>
#include <string_view>

namespace boltbox {

enum class TypePowerUp : std::int32_t { Hole = 0, Hammer = 1, ToolBox = 2 };

constexpr std::string_view PowerUpName(TypePowerUp type) {
  switch (type) {
    case TypePowerUp::Hole:
      return "Hole";
    case TypePowerUp::Hammer:
      return "Hammer";
    case TypePowerUp::ToolBox:
      return "ToolBox";
  }
  return "";
}

constexpr std::optional<TypePowerUp> PowerUpFromName(std::string_view name) {
  for (TypePowerUp type : {TypePowerUp::Hole, TypePowerUp::Hammer, TypePowerUp::ToolBox})
    if (PowerUpName(type) == name) return type;
  return std::nullopt;
}

}  // namespace boltbox
