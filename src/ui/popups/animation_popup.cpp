/*
 * Runs a popup's opening and closing through one chain of calls. Activation reaches OnEnable,
 * which fits the panel, sets timers and calls OnShow; OnShow and OnHide then share PanelMotion,
 * which picks a tween by animationType and ends in CompleteGuarded. Type none skips the motion.
 * isAnimationCompleted is the shared gate: it is false while the panel moves, and OnHide returns
 * at once then. Refit works out the valueScale and restY_ that the scale and drop motions aim at,
 * so it has to run before them. Decorative parts run apart from the panel, as routines over two
 * lists matched by index.
 */
#include "ui/popups/animation_popup.h"

#include "game/audio/sound_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/render/screen.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/ui_shortcuts.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/popups/popup_fit.h"
#include "ui/popups/screen_shape.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace boltbox {
namespace {

using engine::tween::Ease;

// A UI node sits where its anchored position says; a plain node where its transform does.
engine::Vec2 LocalPosition(engine::GameObject& object) {
  if (auto* rect = object.GetComponent<engine::ui::RectTransform>()) return rect->anchoredPosition();
  return object.transform().localPosition().xy();
}

void SetPlanarScale(engine::Transform& transform, float scale) {
  const engine::Vec3 current = transform.localScale();
  transform.setLocalScale({scale, scale, current.z});
}

void LogDroppedFailure(const engine::GameObject& popup, const char* what) {
  engine::LogWarning("Popup '" + popup.name() + "' stopped part-way: " + what);
}

}  // namespace

void AnimationPopup::Awake() {
  initialPositionX = LocalPosition(gameObject()).x;
  initialPositionY = content ? content->anchoredPosition().y : 0.0f;
  const engine::Screen& screen = engine::Screen::Of(engine());
  // Hidden places lie two screen widths to the side and a third of the height up: on a 1080 x 1920
  // screen with a resting place of 0, that is x = -2160 and y = 640.
  hidePositionX = initialPositionX - 2.0f * static_cast<float>(screen.width());
  hidePositionY = initialPositionY + static_cast<float>(screen.height() / 3);
  valueScale = screen_shape::WidthScaleRatio();
  restY_ = initialPositionY;
  lastFittedY_ = initialPositionY;
}

void AnimationPopup::Refit() {
  valueScale = screen_shape::WidthScaleRatio();
  if (!fitToScreen || !content) return;
  const PopupFit fit = FitPopup(*content, [this](const engine::GameObject& object) {
    // Parts are scaled to 0 while hidden, so their recorded resting scale is reported instead. On
    // the first opening Start has not recorded any yet, and the object's own scale is used.
    for (std::size_t i = 0; i < transformsPartContent.size() && i < valueScalePartContent.size(); ++i)
      if (transformsPartContent[i].get() == &object) return engine::Vec2{valueScalePartContent[i], valueScalePartContent[i]};
    const engine::Vec3 scale = object.transform().localScale();
    return engine::Vec2{scale.x, scale.y};
  });
  // Only a scaling panel grows to the screen-shape ratio; the others are drawn at full size where
  // they fit.
  valueScale = std::min(animationType == PopupAnimationType::scale ? valueScale : 1.0f, fit.scale);
  restY_ = initialPositionY + fit.shiftY;
  if (animationType == PopupAnimationType::moveDown) {
    appliedShift_ = fit.shiftY;
    // While the panel is still dropping, its height belongs to the tween and is left alone.
    if (isAnimationCompleted) content->setAnchoredPosition({content->anchoredPosition().x, restY_});
  } else {
    // Moved by someone else since the last fit (the popup's logic placing its panel): that is the
    // new base; otherwise the last fit's shift comes off first.
    const float y = content->anchoredPosition().y;
    // Taking the old shift off keeps repeated fits from adding up. Resting at 0 with a shift of
    // 40, the panel goes to 40; a later shift of 30 gives 40 - 40 + 30 = 30. If other code had put
    // it at 100, that would be the base and the result 130.
    const float base = y == lastFittedY_ ? y - appliedShift_ : y;
    lastFittedY_ = base + fit.shiftY;
    appliedShift_ = fit.shiftY;
    content->setAnchoredPosition({content->anchoredPosition().x, lastFittedY_});
  }
  // Multiplying by the openness keeps a refit from making a half-open panel jump to full size: 0.5
  // open at a valueScale of 0.8 is drawn at 0.4.
  if (animationType == PopupAnimationType::scale)
    SetPlanarScale(content->transform(), openProgress_ * valueScale);
  else
    SetPlanarScale(content->transform(), valueScale);
}

void AnimationPopup::OnEnable() {
  // Drops timers left from an earlier showing before new ones are set.
  CancelInvoke();
  Refit();
  // If this fires while the opening motion still runs, OnHide ignores it and nothing tries again,
  // so showDuration should outlast the motion.
  if (showDuration > 0) Invoke("OnHide", showDuration, [this] { OnHide(); });
  OnShow();
  Invoke("ScalePartContent", kPartPopInDelay, [this] { StartRoutine(PopInParts()); });
}

void AnimationPopup::Start() {
  if (SoundController::instance) SoundController::instance->AddSoundForButtons(gameObject());
  valueScalePartContent.clear();
  // An empty entry still records a 0, which keeps both lists in step by index. The scales must be
  // read before HidePartsNow sets them to 0.
  for (const engine::Ref<engine::GameObject>& part : transformsPartContent)
    valueScalePartContent.push_back(part ? part->transform().localScale().x : 0.0f);
  HidePartsNow();
}

void AnimationPopup::OnDisable() { HidePartsNow(); }

void AnimationPopup::OnShow() {
  // The nested OnShow called from OnEnable finds the object active and goes past this branch. If a
  // parent is inactive, OnEnable does not run and the opening carries on below.
  if (animationType == PopupAnimationType::scale && !gameObject().activeSelf()) {
    gameObject().SetActive(true);
    // Activation has run the whole opening through OnEnable.
    if (gameObject().activeInHierarchy()) return;
  }
  if (onAnimationStart) onAnimationStart(true);
  if (animationType == PopupAnimationType::none) {
    if (content) content->gameObject().SetActive(true);
    if (onCompleted) onCompleted(true);
    if (onAnimationCompleted) onAnimationCompleted(true);
    return;
  }
  PanelMotion(true);
  FadeBackground(true);
}

void AnimationPopup::OnHide() {
  if (!isAnimationCompleted) return;
  try {
    if (onAnimationStart) onAnimationStart(false);
    // Stops the showDuration timer and a pending part pop-in. Closing within 0.5 s of the panel's
    // arrival also drops the onAnimationCompleted(true) still waiting.
    CancelInvoke();
    if (animationType == PopupAnimationType::none) {
      CloseWithoutMotion();
      return;
    }
    PanelMotion(false);
    FadeBackground(false);
  } catch (const std::exception& e) {
    LogDroppedFailure(gameObject(), e.what());
  } catch (...) {
    LogDroppedFailure(gameObject(), "unknown failure");
  }
}

void AnimationPopup::PanelMotion(bool opening) {
  isAnimationCompleted = false;
  if (!content) {
    engine::LogError("Popup '" + gameObject().name() + "' has no content panel to move");
    // Completing at once reopens the gate, which would otherwise stay shut and make OnHide do
    // nothing.
    CompleteGuarded(opening);
    return;
  }
  engine::tween::Tween motion;
  switch (animationType) {
    case PopupAnimationType::scale:
      motion = ScaleMotion(opening);
      break;
    case PopupAnimationType::moveDown:
      motion = VerticalMotion(opening);
      break;
    default:
      motion = HorizontalMotion(opening);
      break;
  }
  motion.SetUpdate(true).OnComplete([self = engine::Ref<AnimationPopup>(this), opening] {
    if (self) self->CompleteGuarded(opening);
  });
}

engine::tween::Tween AnimationPopup::ScaleMotion(bool opening) {
  // The motion runs the panel's openness, so a refit on the way changes where it ends.
  openProgress_ = opening ? 0.0f : 1.0f;
  SetPlanarScale(content->transform(), openProgress_ * valueScale);
  return engine::tween::Float(engine::Ref<engine::Object>(this), openProgress_, opening ? 1.0f : 0.0f, ANIMATION_DURATION,
                              [this](float progress) {
                                openProgress_ = progress;
                                if (content) SetPlanarScale(content->transform(), progress * valueScale);
                              })
      .SetEase(opening ? Ease::OutQuad : Ease::InSine);
}

engine::tween::Tween AnimationPopup::HorizontalMotion(bool opening) {
  // Only the sign depends on the type: moveLeft hides at -2160 where the opposite side uses 2160.
  hidePositionX = animationType == PopupAnimationType::moveLeft ? -std::abs(hidePositionX) : std::abs(hidePositionX);
  content->setAnchoredPosition({opening ? hidePositionX : initialPositionX, content->anchoredPosition().y});
  return engine::tween::AnchoredPositionX(*content, opening ? initialPositionX : hidePositionX, ANIMATION_DURATION)
      .SetEase(Ease::Linear);
}

engine::tween::Tween AnimationPopup::VerticalMotion(bool opening) {
  // The fit's shift moves both ends, so the travel stays the same: with a shift of 40 the panel
  // drops from 680 to 40, still 640.
  const float hideY = hidePositionY + (restY_ - initialPositionY);
  content->setAnchoredPosition({content->anchoredPosition().x, opening ? hideY : restY_});
  return engine::tween::AnchoredPositionY(*content, opening ? restY_ : hideY, ANIMATION_DURATION)
      .SetEase(Ease::Linear);
}

void AnimationPopup::FadeBackground(bool opening) {
  if (!background) return;
  engine::Color color = background->color();
  color.a = opening ? 0.0f : backgroundEndAlpha;
  background->setColor(color);
  engine::tween::Fade(*background, opening ? backgroundEndAlpha : 0.0f, ANIMATION_DURATION)
      .SetEase(Ease::Linear)
      .SetUpdate(true);
}

void AnimationPopup::Complete(bool opened) {
  if (!opened && destroyOnHide) {
    // Reported before the object goes. After a panel motion the gate stays false here, so further
    // OnHide calls are ignored, and onAnimationCompleted is not called.
    if (onCompleted) onCompleted(false);
    engine().Destroy(&gameObject());
    return;
  }
  if (!opened) gameObject().SetActive(false);
  // Set before the callbacks, so one that starts a new motion does not have its false overwritten
  // afterwards.
  isAnimationCompleted = true;
  if (onCompleted) onCompleted(opened);
  if (opened) {
    Invoke("AnimationCompleted", kOpenedSettleDelay, [this] {
      if (onAnimationCompleted) onAnimationCompleted(true);
    });
  } else if (onAnimationCompleted) {
    onAnimationCompleted(false);
  }
}

// Keeps an exception from a popup's callbacks from escaping into the tween or routine that called
// it.
void AnimationPopup::CompleteGuarded(bool opened) {
  try {
    Complete(opened);
  } catch (const std::exception& e) {
    LogDroppedFailure(gameObject(), e.what());
  } catch (...) {
    LogDroppedFailure(gameObject(), "unknown failure");
  }
}

void AnimationPopup::CloseWithoutMotion() {
  isAnimationCompleted = true;
  if (scalePartOnHide)
    StartRoutine(PopOutParts([self = engine::Ref<AnimationPopup>(this)] {
      if (self) self->CompleteGuarded(false);
    }));
  else
    CompleteGuarded(false);
}

void AnimationPopup::HidePartsNow() {
  for (const engine::Ref<engine::GameObject>& part : transformsPartContent)
    if (part) SetPlanarScale(part->transform(), 0);
}

engine::Routine AnimationPopup::PopInParts() {
  for (std::size_t i = 0; i < transformsPartContent.size(); ++i) {
    engine::GameObject* part = transformsPartContent[i].get();
    if (!part || !part->activeInHierarchy()) continue;
    // A part appended after Start has no recorded scale and grows to 1.
    const float scale = i < valueScalePartContent.size() ? valueScalePartContent[i] : 1.0f;
    const float z = part->transform().localScale().z;
    engine::tween::Scale(part->transform(), engine::Vec3{scale, scale, z}, timeZoomOut).SetEase(Ease::OutBack);
    // Waits less than one pop takes, so neighbours overlap: by default three parts start at 0,
    // 0.15 and 0.3 s. Skipped parts cost no wait.
    co_await engine::WaitForSeconds(timeDelayZoomOut);
  }
}

engine::Routine AnimationPopup::PopOutParts(std::function<void()> then) {
  // Last part first. The test comes before the decrement, so the unsigned index stops after 0
  // without wrapping and an empty list is skipped.
  for (std::size_t i = transformsPartContent.size(); i-- > 0;) {
    if (i >= transformsPartContent.size()) continue;  // the list shrank while we waited
    engine::GameObject* part = transformsPartContent[i].get();
    if (!part || !part->activeInHierarchy()) continue;
    const float z = part->transform().localScale().z;
    engine::tween::Scale(part->transform(), engine::Vec3{0, 0, z}, timeZoomOut).SetEase(Ease::InQuad);
    co_await engine::WaitForSeconds(timeDelayZoomOut);
  }
  // Reached even when there was no part to shrink, so the popup still closes.
  then();
}

}  // namespace boltbox
