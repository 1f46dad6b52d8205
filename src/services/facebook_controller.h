#pragma once
// The social SDK's wrapper: starts the SDK once per run and logs app events. The SDK's failures
// never reach the game.
#include <string_view>

#include "platform/engine/component.h"

namespace boltbox {

class FacebookController : public engine::Component {
 public:
  static inline FacebookController* instance = nullptr;

  static void LogEvent(std::string_view eventName);
  static void LogEvent(std::string_view eventName, std::string_view paramName, std::string_view paramValue);
  static void LogEvent(std::string_view eventName, std::string_view paramName, std::string_view paramValue,
                       std::string_view paramName2, std::string_view paramValue2);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void InitCallback();
  void OnHideUnity(bool isGameShown);
};

}  // namespace boltbox
