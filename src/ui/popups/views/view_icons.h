#pragma once
// The popup windows' pictures and name banners, painted on first use and kept by the engine for
// its lifetime, so a scene reload does not paint them again.
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/engine/engine_system.h"
#include "platform/render/sprite.h"

namespace engine {
class Engine;
}

namespace boltbox {

enum class ViewIcon {
  Coin,
  Heart,
  HeartFull,  // the big heart once the lives are back
  Video,      // marks an offer paid by watching an advert
  Cross,
  Star,
  Flame,      // the win streak
  FlameOut,   // a win streak about to be lost
  Warning,    // the hard-level notice
  FullRow,    // a holding row with no room left
  Gift,
  Hole,
  Hammer,
  ToolBox,
  Ice,
  Chain,
  Rope,
  Door,
  SpecialScrew,
  Tick,       // a claimed day
  Rays,       // the glow behind today's reward
  Sparkle,    // a twinkle on a reward still to take
  CoinPile,   // a reward of coins
  NoAds,
  Calendar,
  StarEmpty,  // an unlit rating star
  Gear,
  Music,
  Sound,
  Vibrate,
  Palette,  // the colour-blind aid
  House,
  Shop,
  Trophy,
  Wheel,
  Lock,
};

class ViewIcons : public engine::EngineSystem {
 public:
  static constexpr int kPixels = 128;
  static constexpr int kHeroPixels = 240;  // power-up and feature icons, shown at their natural size

  static ViewIcons& Of(engine::Engine& engine);
  explicit ViewIcons(engine::Engine& engine) : engine_(engine) {}

  const engine::Sprite& Get(ViewIcon icon, int pixels = kPixels);
  // The same picture faded toward the night-blue bars: a tab that is not selected.
  const engine::Sprite& GetMuted(ViewIcon icon, int pixels = kPixels);
  // The picture for a power-up's or a feature's icon path as the configuration records name them
  // ("Sprites/PowerUp/Hammer", "Sprites/Feature/Ice"), `pixels` a side; nothing for another path.
  std::optional<engine::Sprite> ForPath(const std::string& path, int pixels = kHeroPixels);
  // A name banner: the word in the display face, deep coral over a soft shadow (TextPicture);
  // nothing without a font.
  const std::optional<engine::Sprite>& Name(const std::string& text);

 private:
  engine::Engine& engine_;
  std::map<std::pair<ViewIcon, int>, engine::Sprite> painted_;
  std::map<std::pair<ViewIcon, int>, engine::Sprite> muted_;
  std::map<std::string, std::optional<engine::Sprite>> names_;
};

}  // namespace boltbox
