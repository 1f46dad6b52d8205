#pragma once
// Obstacle pieces that ride on screws: a chain's end pieces, a rope's tips. They are found among their
// obstacle's children by name and hung on a screw, which they follow until given back.
#include <string_view>

namespace engine {
class GameObject;
}

namespace boltbox {

class Screw;

engine::GameObject* FindChildNamed(engine::GameObject& parent, std::string_view name);
// Makes the piece the screw's child, at the screw's position; nothing when either is missing.
void AttachToScrew(engine::GameObject* piece, Screw* screw);

}  // namespace boltbox
