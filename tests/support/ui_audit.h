#pragma once
// Checks of what a screen offers the player, read from its UI tree as laid out (and, for text
// contrast, from the frame as drawn): touch targets by the platform guides (48 dp on the shorter
// side with the screen's width taken as 400 dp, and no two overlapping) and text contrast (4.5:1
// against the ground it is drawn on, 3:1 for large text: 24 dp, or 18.7 dp in the bold display
// face; a shadow copy of the words is not read on its own). Each problem comes back as one line
// naming the element.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/render/rgba_image.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace testsupport {

inline constexpr float kMinTouchDp = 48;
inline constexpr float kScreenWidthDp = 400;
inline constexpr double kBodyContrast = 4.5;
inline constexpr double kLargeContrast = 3.0;
inline constexpr float kLargeTextDp = 24;
inline constexpr float kLargeBoldTextDp = 18.66f;

struct Rect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  float width() const { return x1 - x0; }
  float height() const { return y1 - y0; }
  engine::Vec2 centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
  bool Contains(engine::Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
  Rect Union(const Rect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  Rect Intersect(const Rect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
};

inline Rect RectOf(engine::ScreenRect r) {
  return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.x + r.width),
          static_cast<float>(r.y + r.height)};
}

// Where the node is drawn: its box, cut by its ancestors' clip.
inline Rect DrawnRect(const engine::ui::UiNode& node) {
  Rect r = RectOf(node.ScreenBounds());
  if (node.clip) r = r.Intersect(RectOf(*node.clip));
  return r;
}

inline std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

inline bool IsWithin(const engine::GameObject& object, const engine::GameObject& ancestor) {
  for (const engine::GameObject* o = &object; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

template <class T>
T* Enabled(const engine::GameObject& object) {
  for (const auto& c : object.components())
    if (auto* t = dynamic_cast<T*>(c.get()); t && c->enabled()) return t;
  return nullptr;
}

// Every laid-out canvas, lowest sorting order first (the order they are drawn in).
inline std::vector<engine::ui::Canvas*> LaidOutCanvases(engine::Engine& engine) {
  std::vector<engine::ui::Canvas*> canvases;
  for (engine::Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
    for (engine::GameObject* root : scene->GetRootGameObjects())
      for (engine::ui::Canvas* canvas : root->GetComponentsInChildren<engine::ui::Canvas>())
        if (canvas->gameObject().activeInHierarchy()) canvases.push_back(canvas);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](auto* a, auto* b) { return a->sortingOrder() < b->sortingOrder(); });
  for (engine::ui::Canvas* canvas : canvases) canvas->Layout();
  return canvases;
}

// The button a tap on this object reaches: the nearest enabled one at or above it.
inline engine::ui::Button* ButtonAbove(engine::GameObject* object) {
  for (engine::GameObject* o = object; o; o = o->parent())
    if (auto* button = Enabled<engine::ui::Button>(*o)) return button;
  return nullptr;
}

struct TouchTarget {
  engine::ui::Button* button;
  Rect area;
};

// Every button a tap can reach now, with the area that takes its taps: its own graphic and the
// tap-taking graphics below it that lead to it.
inline std::vector<TouchTarget> ReachableTouchTargets(engine::Engine& engine) {
  const std::vector<engine::ui::Canvas*> canvases = LaidOutCanvases(engine);
  std::vector<TouchTarget> targets;
  for (engine::ui::Canvas* canvas : canvases) {
    for (const engine::ui::UiNode& node : canvas->nodes()) {
      auto* graphic = Enabled<engine::ui::Graphic>(*node.object);
      if (!graphic || !graphic->raycastTarget() || !graphic->isActiveAndEnabled()) continue;
      engine::ui::Button* button = ButtonAbove(node.object);
      if (!button) continue;
      auto it = std::find_if(targets.begin(), targets.end(), [button](const TouchTarget& t) { return t.button == button; });
      if (it == targets.end()) it = targets.insert(targets.end(), {button, {}});
      it->area = it->area.Union(DrawnRect(node));
    }
  }
  // Only what a tap at the area's middle reaches counts: a button under a popup's backdrop is not
  // one the player can press now.
  std::erase_if(targets, [&canvases](const TouchTarget& target) {
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
      if (engine::GameObject* hit = (*it)->Raycast(target.area.centre())) return ButtonAbove(hit) != target.button;
    return true;
  });
  return targets;
}

inline std::vector<std::string> TouchTargetProblems(engine::Engine& engine) {
  const float dp = static_cast<float>(engine::Screen::Of(engine).width()) / kScreenWidthDp;
  const std::vector<TouchTarget> targets = ReachableTouchTargets(engine);
  std::vector<std::string> problems;
  for (const TouchTarget& t : targets) {
    const float shorter = std::min(t.area.width(), t.area.height()) / dp;
    if (shorter + 0.01f < kMinTouchDp)
      problems.push_back(PathOf(t.button->gameObject()) + ": takes taps on " + std::to_string(t.area.width() / dp) +
                         " x " + std::to_string(t.area.height() / dp) + " dp");
  }
  for (std::size_t i = 0; i < targets.size(); ++i)
    for (std::size_t j = i + 1; j < targets.size(); ++j) {
      const Rect overlap = targets[i].area.Intersect(targets[j].area);
      if (overlap.width() > 1 && overlap.height() > 1)
        problems.push_back(PathOf(targets[i].button->gameObject()) + " and " + PathOf(targets[j].button->gameObject()) +
                           ": their touch areas overlap");
    }
  return problems;
}

inline double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
inline double Luminance(double r, double g, double b) { return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b); }
inline double ContrastRatio(double l1, double l2) { return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05); }

struct Colour3 {
  double r = 0, g = 0, b = 0;
  double luminance() const { return Luminance(r, g, b); }
};
inline Colour3 Over(engine::Color top, Colour3 under) {
  const double a = std::clamp(static_cast<double>(top.a), 0.0, 1.0);
  return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a)};
}

// Text whose middle a later-drawn opaque-ish image covers is out of sight (under a popup's
// backdrop): it is not what the player reads now.
inline bool Covered(const std::vector<const engine::ui::UiNode*>& drawn, std::size_t index) {
  const engine::Vec2 middle = DrawnRect(*drawn[index]).centre();
  for (std::size_t j = index + 1; j < drawn.size(); ++j) {
    const engine::ui::UiNode& node = *drawn[j];
    auto* image = Enabled<engine::ui::Image>(*node.object);
    if (!image || image->color().a < 0.5f || IsWithin(*node.object, *drawn[index]->object)) continue;
    if (DrawnRect(node).Contains(middle)) return true;
  }
  return false;
}

// A text drawn again over itself, a little apart (a drop shadow of the words), is read in its top
// copy; the copy underneath is decoration.
inline bool Echoed(const std::vector<const engine::ui::UiNode*>& drawn, std::size_t index) {
  const auto* text = Enabled<engine::ui::Text>(*drawn[index]->object);
  const Rect area = DrawnRect(*drawn[index]);
  for (std::size_t j = index + 1; j < drawn.size(); ++j) {
    const auto* later = Enabled<engine::ui::Text>(*drawn[j]->object);
    if (!later || later->text() != text->text()) continue;
    const Rect overlap = DrawnRect(*drawn[j]).Intersect(area);
    if (!overlap.empty() && overlap.width() * overlap.height() > 0.5f * area.width() * area.height()) return true;
  }
  return false;
}

// Draws the screen twice, with and without its text, so each text's ground is what lies under its
// own letters.
inline std::vector<std::string> ContrastProblems(engine::Engine& engine, engine::PixelSize size,
                                                 const std::function<std::optional<engine::RgbaImage>()>& capture) {
  const float dp = static_cast<float>(size.width) / kScreenWidthDp;
  std::vector<const engine::ui::UiNode*> drawn;
  for (engine::ui::Canvas* canvas : LaidOutCanvases(engine))
    for (const engine::ui::UiNode& node : canvas->nodes()) drawn.push_back(&node);
  std::vector<engine::ui::Text*> texts;
  for (const engine::ui::UiNode* node : drawn)
    if (auto* text = Enabled<engine::ui::Text>(*node->object); text && text->isActiveAndEnabled()) texts.push_back(text);

  std::vector<std::string> problems;
  const std::optional<engine::RgbaImage> with = capture();
  for (engine::ui::Text* text : texts) text->setEnabled(false);
  const std::optional<engine::RgbaImage> without = capture();
  for (engine::ui::Text* text : texts) text->setEnabled(true);
  if (!with || !without) return {"no offscreen renderer"};
  // The captures laid the canvases out again; the nodes seen above are those of that same tree.
  drawn.clear();
  for (engine::ui::Canvas* canvas : LaidOutCanvases(engine))
    for (const engine::ui::UiNode& node : canvas->nodes()) drawn.push_back(&node);

  const Rect screen{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    auto* text = Enabled<engine::ui::Text>(*drawn[i]->object);
    if (!text || !text->isActiveAndEnabled() || text->text().empty() || text->color().a < 0.05f) continue;
    const Rect area = DrawnRect(*drawn[i]).Intersect(screen);
    if (area.empty() || Covered(drawn, i) || Echoed(drawn, i)) continue;
    // The letters: the pixels the text changed. Its ground: those pixels without it.
    std::vector<double> ground;
    Colour3 mean;
    for (int y = static_cast<int>(area.y0); y < static_cast<int>(std::ceil(area.y1)) && y < size.height; ++y)
      for (int x = static_cast<int>(area.x0); x < static_cast<int>(std::ceil(area.x1)) && x < size.width; ++x) {
        const engine::Rgba8 a = with->At(x, y), b = without->At(x, y);
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 30) continue;
        const Colour3 under{b.r / 255.0, b.g / 255.0, b.b / 255.0};
        ground.push_back(under.luminance());
        mean = {mean.r + under.r, mean.g + under.g, mean.b + under.b};
      }
    if (ground.size() < 4) continue;  // nothing of it shows
    std::nth_element(ground.begin(), ground.begin() + ground.size() / 2, ground.end());
    const double n = static_cast<double>(ground.size());
    const Colour3 under{mean.r / n, mean.g / n, mean.b / n};
    const float pixelsPerUnit = drawn[i]->toScreen.MaxScale();
    double groundLuminance = ground[ground.size() / 2];
    // An outline at least a pixel and a half wide is the letters' own ground.
    if (text->outlineWidth() * pixelsPerUnit >= 1.5f && text->outlineColor().a >= 0.9f)
      groundLuminance = Over(text->outlineColor(), under).luminance();
    const double ratio = ContrastRatio(Over(text->color(), under).luminance(), groundLuminance);
    const float sizeDp = text->fontSize() * pixelsPerUnit / dp;
    const bool large = sizeDp >= kLargeTextDp || (text->face() == engine::ui::FontFace::Display && sizeDp >= kLargeBoldTextDp);
    const double needed = large ? kLargeContrast : kBodyContrast;
    if (ratio + 1e-3 < needed)
      problems.push_back(PathOf(text->gameObject()) + " \"" + text->text() + "\" (" + std::to_string(sizeDp).substr(0, 4) +
                         " dp): contrast " + std::to_string(ratio).substr(0, 4) + ":1, needs " +
                         std::to_string(needed).substr(0, 3) + ":1");
  }
  return problems;
}

}  // namespace testsupport
