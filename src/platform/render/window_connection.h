#pragma once
// The engine follows its window: pause, resume and quit reach the engine's lifecycle, the screen
// takes the size of the window's game column (its whole drawable unless it keeps the game upright;
// at once and on every resize), and mouse and touch events become the engine's pointer input,
// scaled from window coordinates to the column's pixels.
namespace engine {

class Engine;
class Window;

void ConnectWindow(Window& window, Engine& engine);

}  // namespace engine
