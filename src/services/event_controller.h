#pragma once
// The gameplay analytics facade: one analytics event and one coloured debug line per call. Kept for
// the whole run; a copy met in a later scene removes itself.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/component.h"

namespace boltbox {

class Helper;

class EventController : public engine::Component {
 public:
  static inline EventController* instance = nullptr;

  void LogEvent(std::string_view eventName);
  void LogEvent(std::string_view eventName, std::string_view paramName1, std::string_view paramValue1);
  // All names first, then all values in the same order.
  void LogEvent(std::string_view eventName, std::string_view paramName1, std::string_view paramName2,
                std::string_view paramValue1, std::string_view paramValue2);
  void LogEvent(std::string_view eventName, std::string_view paramName1, std::string_view paramName2,
                std::string_view pramName3, std::string_view paramValue1, std::string_view paramValue2,
                std::string_view paramValue3);

  // The debug line of an event with these parameters.
  static std::string DebugLine(std::string_view eventName,
                               const std::vector<std::pair<std::string, std::string>>& parameters);

  // Points the game manager's "open_app" report at the live facade.
  static void ConnectHelper(Helper& helper);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Send(std::string_view eventName, std::vector<std::pair<std::string, std::string>> parameters);
};

}  // namespace boltbox
