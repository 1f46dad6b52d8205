/*
 * Writes the given words into whichever labels are set, then activates the object so the popup
 * opens with them.
 */
#include "ui/notices/popup_store_notice.h"

#include "platform/engine/game_object.h"
#include "platform/ui/text.h"

namespace boltbox {

void PopupStoreNotice::ShowNotice(std::string title, std::string message) {
  if (textTitle) textTitle->setText(std::move(title));
  if (textMessage) textMessage->setText(std::move(message));
  gameObject().SetActive(true);
}

}  // namespace boltbox
