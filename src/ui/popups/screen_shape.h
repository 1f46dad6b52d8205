#pragma once
// The game manager's screen-shape tests as the popups and layout helpers ask them. Without a game
// manager (an isolated scene, a tool) the screen counts as the 9:16 layout the screens were drawn
// for: full scale, no narrow-screen or notch adjustments.
namespace boltbox::screen_shape {

bool ScaleUI();
float WidthScaleRatio();
bool ChangePosUI();

}  // namespace boltbox::screen_shape
