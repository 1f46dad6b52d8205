#pragma once
// The game's one logging channel. Everything goes through spdlog's default logger so that a test can
// attach a sink and read exactly what was logged.
//
// Levels: info is what the person running the game needs to follow it (where the data lives, which
// sound device, each level's start and end, problems); debug is the services' and the game's
// running commentary (every analytics event, advert, configuration value). The console shows info
// and above unless it is made verbose.
#include <spdlog/spdlog.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline void LogDebug(std::string_view message) { spdlog::debug("{}", message); }
inline void LogInfo(std::string_view message) { spdlog::info("{}", message); }
inline void LogWarning(std::string_view message) { spdlog::warn("{}", message); }
inline void LogError(std::string_view message) { spdlog::error("{}", message); }

// The console (the default logger's own sinks) shows debug lines too when verbose, else from info
// up. The logger itself passes everything, so a capture still reads debug lines.
void SetConsoleVerbose(bool verbose);

// While it lives the console shows only warnings and errors (a verb that runs the game many times
// over, like the contact sheet, keeps its own summary readable).
class QuietConsole {
 public:
  QuietConsole();
  ~QuietConsole();
  QuietConsole(const QuietConsole&) = delete;
  QuietConsole& operator=(const QuietConsole&) = delete;

 private:
  std::vector<spdlog::level::level_enum> previous_;
};

// Records every line logged while it lives, debug lines included (tests read them back).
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
  spdlog::level::level_enum previousLevel_;
};

}  // namespace engine
