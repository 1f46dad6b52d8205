/*
 * Builds tweens that read and write one property of a UI component or colour target through a
 * getter and setter pair. Component properties go through OnComponent, which packs the values and
 * starts the tween on the TweenManager of the owner's engine. Colour targets pass AsObject first,
 * since a tween is bound to an Object, and then go to To. The setters fetch whatever part of the
 * property they do not animate at the time of writing, so separate tweens can drive x and y of one
 * rect together.
 */
#include "platform/tween/ui_shortcuts.h"

#include "platform/engine/log.h"
#include "platform/tween/shortcuts.h"

#include <type_traits>

namespace engine::tween {

namespace {

// ColorTarget is not itself an Object, so the dynamic_cast looks across to the other bases of the
// concrete class. Callers must turn a null result into an empty Tween.
Object* AsObject(ColorTarget& target) {
  auto* object = dynamic_cast<Object*>(&target);
  if (!object) LogError("colour tween refused: its target is not an engine object");
  return object;
}

// type_identity_t keeps get and set out of template deduction: Owner is deduced from owner alone,
// and captureless lambdas can then convert to the function pointers.
template <class T, class Owner>
Tween OnComponent(Owner& owner, T end, float duration, std::type_identity_t<T (*)(const Owner&)> get,
                  std::type_identity_t<void (*)(Owner&, T)> set) {
  Owner* o = &owner;  // the tween is bound to owner, so it never outlives it
  return TweenManager::Of(owner.engine())
      .Start(
          &owner, duration, [o, get] { return ValuePacking<T>::Pack(get(*o)); },
          [o, set](const TweenValue& v) { set(*o, ValuePacking<T>::Unpack(v)); }, ValuePacking<T>::Pack(end));
}

}  // namespace

Tween Fade(ColorTarget& target, float endAlpha, float duration) {
  Object* object = AsObject(target);
  if (!object) return {};
  ColorTarget* t = &target;
  return To(
      object, [t] { return t->color().a; },
      [t](float a) {
        // The colour is read again on every write and only alpha replaced, so red, green and blue
        // changed elsewhere during the fade are kept.
        Color c = t->color();
        c.a = a;
        t->setColor(c);
      },
      endAlpha, duration);
}

Tween ToColor(ColorTarget& target, Color end, float duration) {
  Object* object = AsObject(target);
  if (!object) return {};
  ColorTarget* t = &target;
  return To(object, [t] { return t->color(); }, [t](Color c) { t->setColor(c); }, end, duration);
}

Tween FillAmount(ui::Image& image, float end, float duration) {
  return OnComponent<float>(
      image, end, duration, [](const ui::Image& i) { return i.fillAmount(); },
      [](ui::Image& i, float v) { i.setFillAmount(v); });
}

Tween AnchoredPosition(ui::RectTransform& rect, Vec2 end, float duration) {
  return OnComponent<Vec2>(
      rect, end, duration, [](const ui::RectTransform& r) { return r.anchoredPosition(); },
      [](ui::RectTransform& r, Vec2 v) { r.setAnchoredPosition(v); });
}

// With the rect at (10, 40), writing 25 gives (25, 40); y comes from the rect at that moment, not
// from the start of the tween.
Tween AnchoredPositionX(ui::RectTransform& rect, float end, float duration) {
  return OnComponent<float>(
      rect, end, duration, [](const ui::RectTransform& r) { return r.anchoredPosition().x; },
      [](ui::RectTransform& r, float v) { r.setAnchoredPosition({v, r.anchoredPosition().y}); });
}

Tween AnchoredPositionY(ui::RectTransform& rect, float end, float duration) {
  return OnComponent<float>(
      rect, end, duration, [](const ui::RectTransform& r) { return r.anchoredPosition().y; },
      [](ui::RectTransform& r, float v) { r.setAnchoredPosition({r.anchoredPosition().x, v}); });
}

Tween SizeDelta(ui::RectTransform& rect, Vec2 end, float duration) {
  return OnComponent<Vec2>(
      rect, end, duration, [](const ui::RectTransform& r) { return r.sizeDelta(); },
      [](ui::RectTransform& r, Vec2 v) { r.setSizeDelta(v); });
}

Tween SizeDeltaX(ui::RectTransform& rect, float end, float duration) {
  return OnComponent<float>(
      rect, end, duration, [](const ui::RectTransform& r) { return r.sizeDelta().x; },
      [](ui::RectTransform& r, float v) { r.setSizeDelta({v, r.sizeDelta().y}); });
}

Tween SizeDeltaY(ui::RectTransform& rect, float end, float duration) {
  return OnComponent<float>(
      rect, end, duration, [](const ui::RectTransform& r) { return r.sizeDelta().y; },
      [](ui::RectTransform& r, float v) { r.setSizeDelta({r.sizeDelta().x, v}); });
}

}  // namespace engine::tween
