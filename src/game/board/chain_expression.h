#pragma once
// The lock graphic on a chained screw: one link part per chain, dropped one by one as the chains
// break; the screw is free again when the last visible part has dropped.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
}

namespace boltbox {

class PartChain;
class Screw;

class ChainExpression : public engine::Component {
 public:
  static constexpr int kParts = 3;  // link parts of the lock graphic; further chains share them

  std::vector<engine::Ref<PartChain>> partChain;  // in the order they drop off
  engine::Ref<Screw> screw;
  int countBreak = 0;
  int maxChain = 0;

  void SetData(int count, Screw* lockedScrew);
  void Break();

 private:
  void Finish();
};

// Creates the "AttributeScrew/ChainExpression" lock graphic as a child of the screw, at its centre.
ChainExpression* CreateChainExpressionObject(engine::GameObject& screwObject);

}  // namespace boltbox
