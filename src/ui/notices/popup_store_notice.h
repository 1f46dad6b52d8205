#pragma once
// The notice that tells how a store purchase ended when it grants nothing at once (cancelled,
// failed, pending) or arrives with no shop waiting for it. It closes itself after a moment or with
// its button; a new notice while it shows replaces its words.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "services/shop/store_notice_view.h"

namespace engine::ui {
class Text;
}

namespace boltbox {

class PopupStoreNotice : public engine::Component, public StoreNoticeView {
 public:
  engine::Ref<engine::ui::Text> textTitle, textMessage;

  void ShowNotice(std::string title, std::string message) override;
};

}  // namespace boltbox
