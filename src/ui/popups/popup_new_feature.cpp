/*
 * Shows a new obstacle's picture and title, then on closing hands over to its tutorial page.
 * SetData stores the obstacle, and OnClosed uses it to find the page and its data again, so
 * SetData has to come first. Both look the data up in the configuration taken in Awake; with no
 * entry there, the title stays as it was and closing only logs an error.
 */
#include "ui/popups/popup_new_feature.h"

#include "game/audio/const_name_sound.h"
#include "game/audio/sound_controller.h"
#include "game/state/helper.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/popups/popup_tutorial_feature.h"

namespace boltbox {

void PopupNewFeature::Awake() {
  if (Helper::instance) configTutorial = Helper::instance->tutorialFeature;
}

void PopupNewFeature::OnEnable() {
  if (SoundController::instance) SoundController::instance->PlaySound(ConstNameSound::new_feature);
}

// The pages are indexed by the obstacle's number, as the configuration lists them.
const DataTutorialFeature* PopupNewFeature::Page() const {
  const auto index = static_cast<std::size_t>(feature.typeFeature);
  // A negative number would wrap to a huge unsigned index, so one test covers both ends: with 3
  // pages, 3 and -1 both give null.
  if (index >= configTutorial.tutorialFeatures.size()) return nullptr;
  return &configTutorial.tutorialFeatures[index];
}

void PopupNewFeature::SetData(const NewFeature& data) {
  feature = data;
  if (icon && loadSprite) {
    if (std::optional<engine::Sprite> picture = loadSprite(data.icon)) {
      icon->setSprite(std::move(*picture));
      // Follows the sprite change because the native size comes from the current picture.
      icon->SetNativeSize();
    }
  }
  const DataTutorialFeature* page = Page();
  if (page && textName) textName->setText(page->title);
  if (PopupTutorialFeature* tutorial = PageFor(data.typeFeature); tutorial && page) tutorial->Prepare(*page);
}

PopupTutorialFeature* PopupNewFeature::PageFor(TypeNewFeature type) const {
  return type == TypeNewFeature::specialScrew ? popupTutorial_2.get() : popupTutorial_3.get();
}

void PopupNewFeature::OnClosed() {
  PopupTutorialFeature* page = PageFor(feature.typeFeature);
  const DataTutorialFeature* data = Page();
  if (!page || !data) {
    engine::LogError("new-feature popup: no page for obstacle " + std::string(NewFeatureName(feature.typeFeature)));
    return;
  }
  page->gameObject().SetActive(true);
  page->SetData(*data);
}

}  // namespace boltbox
