#pragma once
// Implemented by popup components that close with an animation; a popup object without one is
// simply deactivated.
namespace boltbox {

class ClosablePopup {
 public:
  virtual ~ClosablePopup() = default;
  virtual void OnHide() = 0;
};

}  // namespace boltbox
