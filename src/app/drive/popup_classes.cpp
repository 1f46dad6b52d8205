/*
 * Ties the popup classes to the names that scripts use for them. One table pairs each name with a
 * test for the matching component; PopupClassOf runs the tests on an object, and PopupClassNames
 * lists the names. A new popup class needs its include and one row, and both functions then pick
 * it up.
 */
#include "app/drive/popup_classes.h"

#include "platform/engine/game_object.h"
#include "ui/notices/popup_store_notice.h"
#include "ui/popups/popup_booster.h"
#include "ui/popups/popup_confirm_heart.h"
#include "ui/popups/popup_level_hard.h"
#include "ui/popups/popup_lose.h"
#include "ui/popups/popup_luck_spin.h"
#include "ui/popups/popup_new_feature.h"
#include "ui/popups/popup_out_live.h"
#include "ui/popups/popup_receive_reward.h"
#include "ui/popups/popup_remove_ads.h"
#include "ui/popups/popup_shop.h"
#include "ui/popups/popup_sign_in.h"
#include "ui/popups/popup_ratting.h"
#include "ui/popups/popup_setting.h"
#include "ui/popups/popup_tutorial_feature.h"
#include "ui/popups/popup_win.h"
#include "ui/popups/popup_win_streak.h"

namespace boltbox::drive {
namespace {

struct PopupClass {
  std::string_view name;
  bool (*carries)(const engine::GameObject&);
};

// Gives every class a test of the same function type, so that the table can hold them as plain
// pointers.
template <class T>
bool Carries(const engine::GameObject& object) {
  return object.GetComponent<T>() != nullptr;
}

constexpr PopupClass kClasses[] = {
    {"PopupWin", &Carries<PopupWin>},
    {"PopupLose", &Carries<PopupLose>},
    {"PopupLevelHard", &Carries<PopupLevelHard>},
    {"PopupOutLive", &Carries<PopupOutLive>},
    {"PopupConfirmHeart", &Carries<PopupConfirmHeart>},
    {"PopupBooster", &Carries<PopupBooster>},
    {"PopupSignIn", &Carries<PopupSignIn>},
    {"PopupWinStreak", &Carries<PopupWinStreak>},
    {"PopupReceiveReward", &Carries<PopupReceiveReward>},
    {"PopupLuckSpin", &Carries<PopupLuckSpin>},
    {"PopupSetting", &Carries<PopupSetting>},
    {"PopupRatting", &Carries<PopupRatting>},
    {"PopupNewFeature", &Carries<PopupNewFeature>},
    {"PopupTutorialFeature", &Carries<PopupTutorialFeature>},
    {"PopupShop", &Carries<PopupShop>},
    {"PopupRemoveAds", &Carries<PopupRemoveAds>},
    {"PopupStoreNotice", &Carries<PopupStoreNotice>},
};

}  // namespace

// The first row that matches wins, so order matters for an object that carries two of these
// components. An empty view means it carries none of them. The views refer to string literals and
// stay valid for the whole run.
std::string_view PopupClassOf(const engine::GameObject& popup) {
  for (const PopupClass& popupClass : kClasses)
    if (popupClass.carries(popup)) return popupClass.name;
  return {};
}

const std::vector<std::string_view>& PopupClassNames() {
  // Built on the first call and shared afterwards, in table order, so callers may keep the
  // reference.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all;
    for (const PopupClass& popupClass : kClasses) all.push_back(popupClass.name);
    return all;
  }();
  return names;
}

}  // namespace boltbox::drive
