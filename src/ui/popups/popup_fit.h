#pragma once
// How big a popup's panel may be drawn on this screen. The panels are laid out for the 1080 x 1920
// canvas; a canvas that follows the screen's width is shorter than that on wider screens (1440
// units at 3:4), and the banner and a notch take room too. The fit scales the panel by its
// limiting side so the whole window (ribbon, stars, close button included) lies inside the safe
// area less the banner's room, with a margin, and moves it to the middle of that room.
#include <functional>

#include "platform/engine/math.h"
#include "platform/render/render_backend.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace boltbox {

inline constexpr float kPopupMargin = 24;  // canvas units kept free around a popup

struct PopupFit {
  float scale = 1;     // the largest scale at which the window fits, at most 1
  float shiftY = 0;    // canvas units to move the panel by, so it is centred in the free room
};

// The screen rectangle (pixels, top-left origin) a popup may use: the safe area, less the
// banner's room at its bottom while adverts are on.
engine::ScreenRect PopupRoom();

// For a panel about to open: `partScale` gives the resting scale of a part that may still be
// popped down to 0 (the window is measured as it will rest). The panel's parent must be laid out
// on an active canvas; without one the panel fits as it is.
PopupFit FitPopup(const engine::ui::RectTransform& content,
                  const std::function<engine::Vec2(const engine::GameObject&)>& partScale);

}  // namespace boltbox
