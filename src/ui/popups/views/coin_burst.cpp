/*
 * Sends the object's children out in a ring each time it is enabled, then draws them inward and up
 * while they fade. Every coin gets its own sequence, started a little after the one before. The
 * callback runs at once after the setup, without waiting for the coins.
 */
#include "ui/popups/views/coin_burst.h"

#include <cmath>
#include <numbers>

#include "platform/engine/game_object.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/ui_shortcuts.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace boltbox {

void CoinBurst::OnEnable() {
  namespace tween = engine::tween;
  const auto& coins = gameObject().children();
  const float count = static_cast<float>(coins.size());
  for (std::size_t i = 0; i < coins.size(); ++i) {
    engine::GameObject& coin = *coins[i];
    auto* rect = coin.GetComponent<engine::ui::RectTransform>();
    auto* image = coin.GetComponent<engine::ui::Image>();
    if (!rect || !image) continue;
    // Tweens left over from an earlier showing would keep writing position and colour, so they end
    // before both are reset.
    tween::KillWithComponents(coin);
    // Coins share the full circle evenly: of 8 coins, the one at index 2 gets a quarter turn,
    // heads for (0, 160) at the default spread and waits 0.1 s. On the rise, x closes to 30 %, so
    // 160 becomes 48.
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / count;
    const engine::Vec2 out{std::cos(angle) * spread, std::sin(angle) * spread};
    rect->setAnchoredPosition({0, 0});
    image->setColor({1, 1, 1, 1});
    const float delay = kStagger * static_cast<float>(i);
    tween::CreateSequence(engine::Ref<engine::Object>(rect))
        .Append(tween::AnchoredPosition(*rect, out, kSpreadSeconds).SetEase(tween::Ease::OutQuad))
        .Append(tween::AnchoredPosition(*rect, {out.x * 0.3f, rise}, kRiseSeconds).SetEase(tween::Ease::InQuad))
        .Join(tween::Fade(*image, 0, kRiseSeconds).SetEase(tween::Ease::InQuad))
        .SetDelay(delay);
  }
  if (onBurst) onBurst();
}

}  // namespace boltbox
