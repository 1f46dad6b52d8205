#pragma once
// The lucky-spin wheel's pictures: the face with its six coloured sectors, the frame that carries
// the lamps, the gloss over the face, the hub, the pointer and the two lamp pictures. Each is
// painted once, when first asked for, and kept by the engine for its lifetime.
#include <map>
#include <utility>

#include "platform/engine/engine_system.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"

namespace engine {
class Engine;
}

namespace boltbox {

enum class LuckSpinPiece { Face, Frame, Gloss, Hub, Pointer, Shadow, LampLit, LampDark };

class LuckSpinArt : public engine::EngineSystem {
 public:
  static constexpr int kSectors = 6;

  static LuckSpinArt& Of(engine::Engine& engine);

  const engine::Sprite& Get(LuckSpinPiece piece, int pixels);

 private:
  std::map<std::pair<LuckSpinPiece, int>, engine::Sprite> painted_;
};

// A wheel picture painted the first time it is drawn, so a home screen that never opens the wheel
// paints nothing.
class LuckSpinPicture : public engine::ui::Image {
 public:
  LuckSpinPiece piece = LuckSpinPiece::Face;
  int pixels = 256;

  void DrawUi(engine::Painter& painter, const engine::ui::UiNode& node) override;
};

}  // namespace boltbox
