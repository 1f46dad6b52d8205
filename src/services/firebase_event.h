#pragma once
// The service analytics facade (adverts, remote configuration): a debug line, then the event.
#include <string>
#include <string_view>

namespace boltbox {

class FirebaseEvent {
 public:
  static void LogEvent(std::string_view eventType);
  static void LogEvent(std::string_view eventType, std::string_view paramName, std::string_view paramValue);
  static void LogEvent(std::string_view eventType, std::string_view paramName, std::string_view paramValue,
                       std::string_view paramName2, std::string_view paramValue2);
};

}  // namespace boltbox
