#pragma once
// Horizontal places on the canvas. The canvas draws elements where their anchored positions put
// them, so an element's place across the screen is the sum of the anchored x of its rect chain:
// 0 is the canvas centre for centre-anchored elements. Parent scale is not applied.
namespace engine {
class GameObject;
}

namespace boltbox {

float CanvasX(const engine::GameObject& object);
// The anchored x that puts the object at canvasX, its ancestors staying where they are.
float AnchoredXForCanvasX(const engine::GameObject& object, float canvasX);

}  // namespace boltbox
