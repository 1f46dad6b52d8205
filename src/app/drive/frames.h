#pragma once
// Running the driven game on until something is so.
#include <functional>

namespace boltbox::drive {

class DrivenGame;

// Frames until done() holds (checked before each frame) or the game seconds run out; whether it held.
bool RunUntil(DrivenGame& game, double seconds, const std::function<bool()>& done);
void RunSeconds(DrivenGame& game, double seconds);

}  // namespace boltbox::drive
