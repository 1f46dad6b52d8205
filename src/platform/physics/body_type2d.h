#pragma once
// How a body takes part in the simulation, and how a push is applied to it.
namespace engine {

// Dynamic bodies are simulated and move their object; kinematic and static bodies follow their
// object (kinematic ones may also be given a velocity).
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Force: spread over the next fixed step (velocity changes by F·dt/m). Impulse: at once (by J/m).
enum class ForceMode2D { Force, Impulse };

}  // namespace engine
