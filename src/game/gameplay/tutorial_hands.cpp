#include "game/gameplay/tutorial_hands.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/board/screw.h"
#include "game/state/hand_tutorial.h"
#include "game/state/tutorial_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/shape_renderer.h"

namespace boltbox {

namespace {

constexpr int kHandOrder = 300;  // above screws in the air
constexpr engine::Color kGlove{1, 1, 1, 1};
constexpr engine::Color kGloveRim{0.33f, 0.22f, 0.52f, 1};  // plum
constexpr engine::Color kGloveShade{0.86f, 0.84f, 0.93f, 1};
constexpr engine::Color kShadow{0, 0, 0, 0.26f};
constexpr engine::Color kRing{1, 1, 1, 0.95f};
constexpr engine::Color kRingRim{0.33f, 0.22f, 0.52f, 0.7f};
constexpr float kRimWidth = 0.035f;
// The hand comes from below and a little to the right and points up at its screw, so it lies
// away from the screw and from the screws beside it in a row.
constexpr float kPointing = 15;  // degrees counter-clockwise from straight up
constexpr float kGloveScale = 1.3f;

struct Part {
  engine::Vec2 centre;
  engine::Vec2 size;
  float corner;
};
// The glove drawn pointing up with the fingertip at the origin: the index finger, the palm with its
// folded fingers, the thumb at its side and the cuff.
constexpr Part kParts[] = {
    {{0, -0.2f}, {0.17f, 0.44f}, 0.085f},     // index finger
    {{0.09f, -0.55f}, {0.42f, 0.4f}, 0.14f},  // palm and folded fingers
    {{-0.12f, -0.5f}, {0.14f, 0.26f}, 0.07f}, // thumb
    {{0.09f, -0.83f}, {0.34f, 0.16f}, 0.05f}, // cuff
};

engine::ShapeRenderer* Draw(engine::GameObject& object, engine::Shape shape, engine::Color color, int order) {
  auto* renderer = object.AddComponent<engine::ShapeRenderer>();
  renderer->setShape(std::move(shape));
  renderer->setColor(color);
  renderer->setSortingLayerName(std::string(Screw::sortingOut));
  renderer->setSortingOrder(order);
  return renderer;
}

void DrawPart(engine::Transform& parent, const Part& part, engine::Vec2 offset, float grow, engine::Color color, int order) {
  auto* object = engine::GameObject::Create("Part", &parent);
  object->transform().setLocalPosition({part.centre.x + offset.x, part.centre.y + offset.y, 0});
  Draw(*object, engine::RoundedRectShape{{part.size.x + 2 * grow, part.size.y + 2 * grow}, part.corner + grow}, color, order);
}

void DrawGlove(engine::Transform& hand) {
  auto* glove = engine::GameObject::Create("Glove", &hand);
  glove->transform().setLocalRotationZ(kPointing);
  glove->transform().setLocalScale({kGloveScale, kGloveScale, 1});
  for (const Part& part : kParts) DrawPart(glove->transform(), part, {0.03f, -0.07f}, kRimWidth, kShadow, kHandOrder);
  for (const Part& part : kParts) DrawPart(glove->transform(), part, {}, kRimWidth, kGloveRim, kHandOrder + 1);
  for (const Part& part : kParts) DrawPart(glove->transform(), part, {}, 0, kGlove, kHandOrder + 2);
  // The knuckles of the folded fingers, shaded under the light from the upper left.
  for (int i = 0; i < 3; ++i) {
    auto* knuckle = engine::GameObject::Create("Knuckle", &glove->transform());
    knuckle->transform().setLocalPosition({0.02f + 0.1f * i, -0.4f, 0});
    Draw(*knuckle, engine::RoundedRectShape{{0.05f, 0.12f}, 0.025f}, kGloveShade, kHandOrder + 3);
  }
}

std::vector<engine::Vec2> Circle(float radius) {
  constexpr int kSegments = 40;
  std::vector<engine::Vec2> points;
  for (int i = 0; i < kSegments; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * i / kSegments;
    points.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return points;
}

// The ring sits on the screw, beside the hand rather than on it, so the hand's tip never moves it.
engine::Transform& DrawRing(engine::Transform& parent, std::size_t step, engine::Vec3 centre) {
  auto* ring = engine::GameObject::Create("Circle" + std::to_string(step), &parent);
  ring->transform().setPosition(centre);
  auto* rim = engine::GameObject::Create("Rim", &ring->transform());
  Draw(*rim, engine::PolylineShape{Circle(kHandRingRadius), 0.1f, true}, kRingRim, kHandOrder - 2);
  Draw(*ring, engine::PolylineShape{Circle(kHandRingRadius), 0.06f, true}, kRing, kHandOrder - 1);
  ring->transform().setLocalScale({0, 0, 1});
  return ring->transform();
}

}  // namespace

TutorialController* BuildTutorial(engine::GameObject& root, const LevelDocument& document,
                                  const std::map<std::string, Screw*, std::less<>>& screws) {
  if (document.screwFocus.empty()) return nullptr;
  auto* object = engine::GameObject::Create("Tutorial", &root.transform());
  auto* controller = object->AddComponent<TutorialController>();
  const float angle = kPointing * std::numbers::pi_v<float> / 180;
  const engine::Vec2 away{std::sin(angle), -std::cos(angle)};  // from the screw towards the hand
  for (std::size_t i = 0; i < document.screwFocus.size(); ++i) {
    const auto found = screws.find(document.screwFocus[i]);
    Screw* screw = found == screws.end() ? nullptr : found->second;
    controller->screwFocus.emplace_back(screw);
    if (!screw) {
      controller->hands.emplace_back();
      continue;
    }
    const engine::Vec3 centre = screw->transform().position();
    auto* handObject = engine::GameObject::Create("HandTutorial" + std::to_string(i), &object->transform());
    auto* hand = handObject->AddComponent<HandTutorial>();
    hand->posE = {centre.x + away.x * kHandReach, centre.y + away.y * kHandReach, centre.z};
    hand->posS = {hand->posE.x + away.x * kHandTravel, hand->posE.y + away.y * kHandTravel, centre.z};
    handObject->transform().setPosition(hand->posS);
    DrawGlove(handObject->transform());
    hand->circle = &DrawRing(object->transform(), i, centre);
    handObject->SetActive(false);
    controller->hands.emplace_back(handObject);
  }
  return controller;
}

}  // namespace boltbox
