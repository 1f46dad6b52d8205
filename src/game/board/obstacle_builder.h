#pragma once
// Builds the obstacle objects of a level while its tree is assembled (the tree is still inactive):
// ice and doors as children of their screw, chains and ropes as objects on the board.
#include "game/board/screw_types.h"
#include "game/gameplay/level_file.h"

namespace engine {
class GameObject;
}

namespace boltbox {

class Chain;
class DoorScrew;
class IceScrew;
class Rope;
class Screw;

IceScrew* BuildIce(engine::GameObject& screwObject);
DoorScrew* BuildDoor(engine::GameObject& screwObject, StatusDoor status);
Chain* BuildChain(engine::GameObject& board, const LevelChain& record, Screw& extraScrew, Screw& mainScrew);
Rope* BuildRope(engine::GameObject& board, const LevelRope& record, Screw& startScrew, Screw& endScrew);

}  // namespace boltbox
