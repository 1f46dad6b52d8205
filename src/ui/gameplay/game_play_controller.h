#pragma once
// The gameplay scene's controller: when the scene starts it picks and builds the player's level,
// reports the start, sets up the title and the power-up buttons and offers a newly unlocked
// power-up; during play it applies the power-ups, and it ends the level through the win, lose and
// hard-level popups. As the board's host it gives the board its anchors, tells the tap loop whether
// a gameplay popup is open and shows or hides the bars.
// Without loadLevelOnStart (a test of one popup, say) it only serves as the board's host; a bare
// board (sim, screenshots) has the plain host instead.
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/gameplay/board_host.h"
#include "game/gameplay/level_controller.h"
#include "game/gameplay/level_file.h"
#include "game/state/config_new_feature.h"
#include "game/state/config_power_up.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace boltbox {

class BtPowerUp;
class PopupBooster;
class PopupLose;

class GamePlayController : public BoardHost {
 public:
  static inline GamePlayController* instance = nullptr;

  static constexpr float TimeScrewMovement = 0.2f;
  static constexpr float TimeScrewMoveToBox = 0.105f;
  static constexpr float kUnlockPowerUpDelay = 0.55f;
  static constexpr float kLevelHardDelay = 0.5f;
  static constexpr float kPowerUpBarHeightNoAds = 300;
  static constexpr float kNarrowButtonScale = 1.1f;
  static constexpr float kNarrowButtonY = -120;
  static constexpr float kNarrowButtonSpacing = 250;
  // Failed fallback loads after which the range of random levels widens to start at 3.
  static constexpr int kWideFallbackAfter = 10;
  // Failed fallback loads after which the player is told and sent home instead of trying for ever.
  static constexpr int kMaxFailedLevelLoads = 30;
  static constexpr float kLevelLoadFailureNotice = 2.5f;  // seconds the notice shows before home
  static constexpr const char* kLevelLoadFailureText = "This level could not be loaded.\nBack to home...";

  // Set by the gameplay scene: at start, load the player's level and run the scene. Off, the
  // controller only serves a board built by someone else.
  bool loadLevelOnStart = false;

  int currentLevel = 0;
  engine::Ref<BtPowerUp> powerUpHole, powerUpHammer, powerToolBox;
  engine::Ref<PopupBooster> popupBuyPowerUp, popupUnlockPowerUp;
  engine::Ref<engine::ui::Text> textLevel;
  engine::Ref<engine::GameObject> popupWin;
  engine::Ref<PopupLose> popupLose;
  engine::Ref<engine::GameObject> popupLevelHard;
  engine::Ref<engine::GameObject> popupOutLive, popupConfirmHeart_Restart, popupConfirmHeart_Home;
  engine::Ref<engine::GameObject> popupNewFeature;
  // Gives the new-feature popup its feature once it is shown.
  std::function<void(const NewFeature&)> setNewFeatureData;
  ConfigPowerUp configPowerUp;  // entries 0, 1, 2: hole, hammer, tool box
  engine::Ref<engine::GameObject> btRemoveAds;
  engine::Ref<engine::GameObject> bgTop, viewTop, viewPowerUp;
  engine::Ref<engine::GameObject> camDemo;
  engine::Ref<engine::GameObject> notiLevelHard;
  engine::Ref<engine::GameObject> fxWin;
  // Shows the level-load failure notice; none: the failure is only logged.
  engine::Ref<engine::ui::Text> textNotice;
  ConfigNewFeature configNewFeature;
  engine::Ref<engine::GameObject> objLevel;
  int countErrorCreateLevel = 0;

  // The document the level was built from (for the built-in player), and the asset's name.
  const LevelDocument* levelDocument() const { return document_ ? &*document_ : nullptr; }
  const std::string& levelName() const { return levelName_; }

  void SetStatusUiGamePLay(bool status) override;

  void OnTapPowerUpHole();
  void OnTapPowerUpHammer();
  void OnTapPoweToolBox();
  void Restart();
  void OnTapSetting();
  void OnTapShop();
  void OnTapRemoveAds();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void LoadLevel();
  bool TryCreateLevel(const std::string& name);
  void RunFallback();
  void GiveUpLoading();
  void ReportLevelStart();
  void SetUpInterface();
  void OfferUnlockedPowerUp();
  void OfferNewFeature();
  void RegisterHandlers();
  void StartManager();
  // The button's count, or the buy popup when none is held; true when one was spent.
  bool SpendPowerUp(TypePowerUp type);
  void ForEachPowerUpButton(const std::function<void(BtPowerUp&)>& action);
  void OnLevelWin();
  void OnLevelLose(const std::any& payload);
  void OnLevelHard();
  void OnRemoveAdsComplete();
  void OnBuyPowerUp(const std::any& payload);
  void OnSetStatusBtHammer(const std::any& payload);
  void OnSetStatusBtToolBox(const std::any& payload);
  void SetPowerUpBarHeight();
  void ReloadScene();
  void Vibrate();
  // "level 12 won after 48 s"
  std::string LevelEndLine(std::string_view outcome) const;

  std::optional<LevelDocument> document_;
  std::string levelName_;
  double levelStartTime_ = 0;  // game time, for the level's end line in the log
};

}  // namespace boltbox
