#pragma once
// The level-1 tutorial as the level builder adds it: a "Tutorial" object under the level's root
// with its TutorialController and one pointing hand per focus screw, hidden until its step shows
// it. The hand rests below its screw, a little to the right, and its fingertip stops at the rim of
// the ring, so neither ever covers the screw it points at.
#include <map>
#include <string>

#include "game/gameplay/level_file.h"

namespace engine {
class GameObject;
}

namespace boltbox {

class Screw;
class TutorialController;

inline constexpr float kHandRingRadius = 0.44f;  // the screw's head is 0.3 across the middle
inline constexpr float kHandReach = 0.5f;         // from the screw's centre to the fingertip at posE
inline constexpr float kHandTravel = 0.5f;        // from posE back to posS

// Nothing when the document names no focus screws.
TutorialController* BuildTutorial(engine::GameObject& root, const LevelDocument& document,
                                  const std::map<std::string, Screw*, std::less<>>& screws);

}  // namespace boltbox
