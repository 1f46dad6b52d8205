#pragma once
// Implemented by the notice that tells the player how a store purchase ended when it grants
// nothing at once (declined, failed, pending) or arrives with no shop waiting for it.
#include <string>

namespace boltbox {

class StoreNoticeView {
 public:
  virtual ~StoreNoticeView() = default;
  virtual void ShowNotice(std::string title, std::string message) = 0;
};

}  // namespace boltbox
