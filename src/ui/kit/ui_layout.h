#pragma once
// The plain pieces every screen's interface is built from in code: where an element sits in its
// parent, nodes, colour images, labels and a labelled button. Sizes and offsets are canvas units.
// Labels take their face from docs/art.md's rule: titles and numbers in the display face.
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/math.h"
#include "platform/ui/font_library.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace boltbox::ui_kit {

inline constexpr engine::Vec2 kCentre{0.5f, 0.5f};

// Where an element sits in its parent: the offset of its pivot from the anchor point (a fraction
// of the parent), its size, and the pivot (a fraction of the element; the anchor unless given).
struct Placement {
  engine::Vec2 position{};
  engine::Vec2 size{100, 100};
  engine::Vec2 anchor = kCentre;
  std::optional<engine::Vec2> pivot = std::nullopt;
};

engine::ui::RectTransform* AddNode(engine::Transform& parent, std::string_view name, const Placement& placement);
// Filling the parent.
engine::ui::RectTransform* AddStretched(engine::Transform& parent, std::string_view name);
engine::ui::RectTransform* RectOf(engine::GameObject& object);

// Whether a graphic stops the taps that land on it or lets them through to what lies under it.
enum class Taps { Take, Pass };
engine::ui::Image* AddImage(engine::Transform& parent, std::string_view name, const Placement& placement,
                            engine::Color color, float cornerRadius = 0, Taps taps = Taps::Take);
// Decoration: a colour image that lets taps through.
engine::ui::Image* AddPanel(engine::Transform& parent, std::string_view name, const Placement& placement,
                            engine::Color color, float cornerRadius = 0);

// Titles (kTitleFontSize and up) and numbers ("12", "+100", "x3", "5/5", "04:59", "1,250") are
// drawn in the display face, everything else in the body face.
inline constexpr float kTitleFontSize = 56;
bool IsNumberText(std::string_view text);
engine::ui::FontFace FaceFor(std::string_view text, float fontSize);

engine::ui::Text* AddLabel(engine::Transform& parent, std::string_view name, const Placement& placement,
                           std::string text, float fontSize, engine::Color color);
// A title smaller than kTitleFontSize (a bar's level title): the display face whatever its size.
engine::ui::Text* AddTitle(engine::Transform& parent, std::string_view name, const Placement& placement,
                           std::string text, float fontSize, engine::Color color);
// A centred label filling its parent.
engine::ui::Text* AddStretchedLabel(engine::Transform& parent, std::string_view name, std::string text,
                                    float fontSize, engine::Color color);

struct ButtonLook {
  engine::Color face;
  float cornerRadius = 0;
  std::string label;
  float fontSize = 40;
  engine::Color ink{1, 1, 1, 1};
};
// A colour face taking taps, with its label filling it (named "Label") and a touch area of at least
// 48 dp (TouchArea).
engine::ui::Button* AddLabelledButton(engine::Transform& parent, std::string_view name, const Placement& placement,
                                      ButtonLook look);

}  // namespace boltbox::ui_kit
