#pragma once
// Ice on a screw: three layers, broken one per accepted tap elsewhere while the screw is uncovered;
// the screw is locked until the last one breaks.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace boltbox {

class PartIce;
class Screw;

class IceScrew : public engine::Component {
 public:
  std::vector<engine::Ref<PartIce>> partIce;  // in breaking order
  engine::Ref<Screw> screw;
  int countBreak = 0;

  void Break();
  void SetSortingLayer(int layer, int order);

 protected:
  void Start() override;
};

}  // namespace boltbox
