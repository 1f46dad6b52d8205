#pragma once
// The game's one logging channel. Everything goes through spdlog's default logger so that a test can
// attach a sink and read exactly what was logged.
#include <spdlog/spdlog.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline void LogInfo(std::string_view message) { spdlog::info("{}", message); }
inline void LogWarning(std::string_view message) { spdlog::warn("{}", message); }
inline void LogError(std::string_view message) { spdlog::error("{}", message); }

// Records every line logged while it lives (tests read them back).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Lines() const;
  bool Contains(std::string_view text) const;
  void Clear();

 private:
  struct Sink;
  std::shared_ptr<Sink> sink_;
};

}  // namespace engine
