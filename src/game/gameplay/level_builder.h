#pragma once
// Turns a checked level document into the level's object tree (docs/level-format.md, "The level
// tree"). The tree is assembled inactive with every component's authored fields set, then
// activated, so each Awake sees its fields and its children (parents first); Start runs next frame.
#include <string>

#include "game/gameplay/level_file.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace boltbox {

class LevelController;

struct LevelBuildOptions {
  std::string name = "Level";
  // The camera taps are read through; none: the first camera among the active scene's objects.
  engine::Camera* camera = nullptr;
};

// The document's plates must carry their convex pieces (FillMissingPieces for hand-written files).
LevelController* BuildLevel(const LevelDocument& document, engine::Transform* parent, const LevelBuildOptions& options = {});

// The colour a screw, box or slot of this colour is drawn in.
engine::Color DrawColor(ColorScrew color);

}  // namespace boltbox
