/*
 * Creates interface objects in layers. AddNode and AddStretched make the placed object, AddImage
 * and AddLabel put a graphic on it, and the panel, title and button helpers build on those. Label
 * text passes through Write, which picks the font face from the words and size.
 */
#include "ui/kit/ui_layout.h"

#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/kit/text_rim.h"
#include "ui/kit/touch_area.h"

namespace boltbox::ui_kit {
namespace {

engine::ui::RectTransform* AddRectObject(engine::Transform& parent, std::string_view name) {
  engine::GameObject* object = parent.gameObject().engine().CreateObject(std::string(name), &parent);
  return object->AddComponent<engine::ui::RectTransform>();
}

void Write(engine::ui::Text& label, std::string text, float fontSize, engine::Color color) {
  // The face is chosen first because the next line moves the text away.
  label.setFace(FaceFor(text, fontSize));
  label.setText(std::move(text));
  label.setFontSize(fontSize);
  label.setColor(color);
}

}  // namespace

// Accepts digits and the listed signs, with at least one digit: "x3" and "5/5" pass, while "3D", a
// lone "+" and an empty text do not.
bool IsNumberText(std::string_view text) {
  bool digit = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (std::string_view(" +-x%/:.,$").find(c) == std::string_view::npos) {
      return false;
    }
  }
  return digit;
}

engine::ui::FontFace FaceFor(std::string_view text, float fontSize) {
  // Either condition is enough: "Play" at 56 gets the display face by size, "12" at 30 by content,
  // and "Play" at 30 the body face.
  return fontSize >= kTitleFontSize || IsNumberText(text) ? engine::ui::FontFace::Display : engine::ui::FontFace::Body;
}

engine::ui::RectTransform* AddNode(engine::Transform& parent, std::string_view name, const Placement& placement) {
  engine::ui::RectTransform* rect = AddRectObject(parent, name);
  // Both anchors are the same point, so the size delta set below is the element's actual size,
  // whatever the parent measures.
  rect->setAnchors(placement.anchor, placement.anchor);
  // Without a pivot of its own, an element hangs by the matching point: anchored at {1, 1}, its
  // own {1, 1} corner sits at the offset from the parent's.
  rect->setPivot(placement.pivot.value_or(placement.anchor));
  rect->setAnchoredPosition(placement.position);
  rect->setSizeDelta(placement.size);
  return rect;
}

engine::ui::RectTransform* AddStretched(engine::Transform& parent, std::string_view name) {
  engine::ui::RectTransform* rect = AddRectObject(parent, name);
  rect->Stretch();
  return rect;
}

engine::ui::RectTransform* RectOf(engine::GameObject& object) {
  return object.GetComponent<engine::ui::RectTransform>();
}

engine::ui::Image* AddImage(engine::Transform& parent, std::string_view name, const Placement& placement,
                            engine::Color color, float cornerRadius, Taps taps) {
  auto* image = AddNode(parent, name, placement)->gameObject().AddComponent<engine::ui::Image>();
  image->setColor(color);
  image->setCornerRadius(cornerRadius);
  // Set in both cases, so whether the image takes taps depends on the argument and not on the
  // component's default.
  image->setRaycastTarget(taps == Taps::Take);
  return image;
}

engine::ui::Image* AddPanel(engine::Transform& parent, std::string_view name, const Placement& placement,
                            engine::Color color, float cornerRadius) {
  return AddImage(parent, name, placement, color, cornerRadius, Taps::Pass);
}

engine::ui::Text* AddLabel(engine::Transform& parent, std::string_view name, const Placement& placement,
                           std::string text, float fontSize, engine::Color color) {
  auto* label = AddNode(parent, name, placement)->gameObject().AddComponent<engine::ui::Text>();
  Write(*label, std::move(text), fontSize, color);
  return label;
}

engine::ui::Text* AddTitle(engine::Transform& parent, std::string_view name, const Placement& placement,
                           std::string text, float fontSize, engine::Color color) {
  engine::ui::Text* title = AddLabel(parent, name, placement, std::move(text), fontSize, color);
  // Must follow AddLabel, whose Write would give a small title with letters in it the body face.
  title->setFace(engine::ui::FontFace::Display);
  return title;
}

engine::ui::Text* AddStretchedLabel(engine::Transform& parent, std::string_view name, std::string text,
                                    float fontSize, engine::Color color) {
  auto* label = AddStretched(parent, name)->gameObject().AddComponent<engine::ui::Text>();
  Write(*label, std::move(text), fontSize, color);
  return label;
}

engine::ui::Button* AddLabelledButton(engine::Transform& parent, std::string_view name, const Placement& placement,
                                      ButtonLook look) {
  // The default tap setting matters here: the face itself has to take taps.
  engine::ui::Image* face = AddImage(parent, name, placement, look.face, look.cornerRadius);
  // The ink is judged against the face colour, so light letters on a bright button gain a rim and
  // dark ones stay plain.
  RimIfFaint(*AddStretchedLabel(face->transform(), "Label", std::move(look.label), look.fontSize, look.ink), look.face);
  AddTouchArea(face->transform());
  // The button sits on the face object, the parent of both label and touch area, so a tap caught
  // by the larger area climbs to it.
  return face->gameObject().AddComponent<engine::ui::Button>();
}

}  // namespace boltbox::ui_kit
