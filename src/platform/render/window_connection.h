#pragma once
// The engine follows its window: pause, resume and quit reach the engine's lifecycle, the screen
// takes the window's drawable size (at once and on every resize), and mouse and touch events
// become the engine's pointer input, scaled from window coordinates to drawable pixels.
namespace engine {

class Engine;
class Window;

void ConnectWindow(Window& window, Engine& engine);

}  // namespace engine
