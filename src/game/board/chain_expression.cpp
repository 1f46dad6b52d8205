/*
 * Builds the lock graphic and counts chain breaks against it. SetData fixes how many parts show,
 * each Break drops the next one in list order, and Finish makes the screw ready and hides the
 * graphic.
 */
#include "game/board/chain_expression.h"

#include <algorithm>
#include <string>

#include "game/board/part_chain.h"
#include "game/board/screw.h"
#include "platform/engine/game_object.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/shape_renderer.h"

namespace boltbox {

namespace {

constexpr engine::Color kLinkColor{0.62f, 0.64f, 0.68f, 1};
constexpr float kLinkSpacing = 0.27f;

// A part is a short bar of links across the screw; the parts fan out so each stays visible.
PartChain* BuildLockPart(engine::GameObject& expression, int index, int count) {
  auto* object = engine::GameObject::Create("Part" + std::to_string(index), &expression.transform());
  // Fans the parts 50 degrees apart around 90: three parts stand at 40, 90 and 140.
  object->transform().setLocalRotationZ(90 + (static_cast<float>(index) - (count - 1) / 2.0f) * 50);
  auto* part = object->AddComponent<PartChain>();
  constexpr float offsets[] = {0, -kLinkSpacing, kLinkSpacing};  // the centre link first: it lies on top
  for (int i = 0; i < 3; ++i) {
    auto* link = engine::GameObject::Create("Link" + std::to_string(i), &object->transform());
    link->transform().setLocalPosition({offsets[i], 0, -0.01f});
    auto* body = link->AddComponent<engine::Rigidbody2D>();
    // Kinematic bodies ignore gravity, so the links hold their place on the screw.
    body->setBodyType(engine::RigidbodyType2D::Kinematic);
    auto* shape = link->AddComponent<engine::ShapeRenderer>();
    const bool flat = i != 0;
    shape->setShape(engine::RoundedRectShape{{0.32f, flat ? 0.1f : 0.15f}, flat ? 0.05f : 0.075f});
    shape->setColor(kLinkColor);
    part->chains.push_back(link);
  }
  return part;
}

}  // namespace

void ChainExpression::SetData(int count, Screw* lockedScrew) {
  maxChain = count;
  screw = lockedScrew;
  for (std::size_t i = 0; i < partChain.size(); ++i) {
    PartChain* part = partChain[i].get();
    if (!part) continue;
    if (lockedScrew) part->SetSortingLayer(lockedScrew->SortingLayer(), lockedScrew->OrderLayer());
    // A count of 2 leaves parts 0 and 1 and hides part 2. A later call with a larger count does
    // not show hidden parts again.
    if (static_cast<int>(i) >= maxChain) part->gameObject().SetActive(false);
  }
}

void ChainExpression::Break() {
  const int parts = static_cast<int>(partChain.size());
  const int visible = std::min(maxChain, parts);
  if (countBreak < maxChain && countBreak < parts) {
    if (PartChain* part = partChain[static_cast<std::size_t>(countBreak)].get()) {
      part->Broken();
      // Detached because Finish deactivates this object, and a part still under it would vanish
      // instead of falling.
      part->transform().SetParent(nullptr);
    }
    ++countBreak;
    // Only the visible parts are tested, and an empty reference passes as broken.
    const bool allBroken = std::all_of(partChain.begin(), partChain.begin() + visible,
                                       [](const auto& p) { return !p || p->isBroken; });
    if (allBroken) Finish();
    return;
  }
  // Reached when no part is left to drop in turn, or when maxChain is 0.
  for (int i = 0; i < visible; ++i) {
    PartChain* part = partChain[static_cast<std::size_t>(i)].get();
    if (part && !part->isBroken) part->Broken();
  }
  Finish();
}

void ChainExpression::Finish() {
  if (screw) screw->isReady = true;
  gameObject().SetActive(false);
}

// SetData has to follow: until then maxChain is 0 and screw is empty, so Break would only hide the
// graphic.
ChainExpression* CreateChainExpressionObject(engine::GameObject& screwObject) {
  auto* object = engine::GameObject::Create("ChainExpression", &screwObject.transform());
  object->transform().setLocalPosition({});
  auto* expression = object->AddComponent<ChainExpression>();
  for (int i = 0; i < ChainExpression::kParts; ++i)
    expression->partChain.push_back(BuildLockPart(*object, i, ChainExpression::kParts));
  return expression;
}

}  // namespace boltbox
