#pragma once
// The simulated network's full-screen adverts in the window. While an interstitial or a rewarded
// advert is on screen it shows a dark backdrop over every other canvas (and takes every tap), a
// neutral "Advert" card with the countdown (the placement goes to the log, never on screen) and a
// close button that works only while the network lets the advert close. A tap on the card is a click on the advert. It follows the
// ad-mediation stand-in every frame, after the frame's updates, and is hidden while nothing shows.
#include <cstdint>
#include <limits>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {

class Engine;

namespace ui {
class Button;
class Canvas;
class Text;
}  // namespace ui

class AdOverlay : public Component {
 public:
  // Above every other canvas: nothing the game shows can cover or take taps from an advert.
  static constexpr int kSortingOrder = std::numeric_limits<int>::max();

  // The engine's overlay, made on a root object kept across scene loads when first asked.
  static AdOverlay& Attach(Engine& engine);

  bool visible() const;
  ui::Canvas& canvas() const { return *canvas_; }
  ui::Button& card() const { return *card_; }
  ui::Button& closeButton() const { return *close_; }
  const ui::Text& formatText() const { return *format_; }
  const ui::Text& captionText() const { return *caption_; }
  const ui::Text& countdownText() const { return *countdown_; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  Ref<ui::Canvas> canvas_;
  Ref<GameObject> backdrop_, frame_;
  Ref<ui::Button> card_, close_;
  Ref<ui::Text> format_, caption_, countdown_;
  std::uint64_t shownId_ = 0;  // the advert last logged
};

}  // namespace engine
