#pragma once
// Refreshes the tuning values once per run from the remote-configuration service: the dependency
// check, a fetch that never uses a cached answer, and the refresh of the nine keys. Every delivered
// text is also kept in the preference store, and a run whose fetch fails applies those instead.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/state/remote_config_data.h"
#include "platform/services/remote_config_service.h"

namespace boltbox {

class RemoteConfigController {
 public:
  static constexpr std::string_view KEYNAME_CONFIG_INTER_START_LEVEL = "inter_start_level";
  static constexpr std::string_view KEYNAME_CONFIG_INTER_CAPPING = "inter_capping";
  static constexpr std::string_view KEYNAME_CONFIG_RW_INTER_INTERVAL = "Rw_Inter_Interval";
  static constexpr std::string_view KEYNAME_CONFIG_REMOVEAD_FREQUENCY = "RemoveAd_Frequency";
  static constexpr std::string_view KEYNAME_CONFIG_CHECK_INTERNET = "check_internet";
  static constexpr std::string_view KEYNAME_CONFIG_INTER_REPLAY = "Inter_Replay";
  static constexpr std::string_view KEYNAME_CONFIG_ENABLE_FX = "enable_fx_win";
  static constexpr std::string_view KEYNAME_CONFIG_TIME_SHOW_ADBREAK = "time_show_adbreak";
  static constexpr std::string_view KEYNAME_CONFIG_SWAP_LV = "Swap_lv";

  RemoteConfigData& remoteConfigData;
  std::function<void()> initCallback;
  // Runs after the refresh has written the record (the holder shares it with its readers).
  std::function<void()> onRefreshed;

  // Starts the dependency check at once.
  RemoteConfigController(RemoteConfigData& configData, std::function<void()> initCallback);
  ~RemoteConfigController();
  RemoteConfigController(const RemoteConfigController&) = delete;
  RemoteConfigController& operator=(const RemoteConfigController&) = delete;

  void FetchDataAsync();
  void FetchComplete();
  void UpdateData(bool isSuccess);
  std::string GetConfigValue(bool isSuccess, std::string_view key, const std::string& defaultValue);
  void TryParseIntData(bool isSuccess, std::string_view keyConfig, int defaultData, const std::function<void(int)>& onComplete);
  void TryParseStringData(bool isSuccess, std::string_view keyConfig, const std::string& defaultData,
                          const std::function<void(const std::string&)>& onComplete);
  void TryParseFloatData(bool isSuccess, std::string_view keyConfig, float defaultData,
                         const std::function<void(float)>& onComplete);

 private:
  void OnDependencies(engine::DependencyStatus status);
  void OnActivated();
  void SubscribePush();
  void OnMainThread(std::function<void()> action);
  void Refresh(bool isSuccess);

  engine::RemoteConfigService& service_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace boltbox
