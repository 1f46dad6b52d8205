/*
 * Controls what spdlog's default logger lets through and where it goes. The logger's level filters
 * first and each sink's level second, so console noise is set on the sinks while the logger stays
 * open to debug lines. The two scoped classes save levels when built and put them back when
 * destroyed.
 */
#include "platform/engine/log.h"

#include <spdlog/sinks/base_sink.h>

#include <algorithm>
#include <mutex>

namespace engine {

struct LogCapture::Sink : spdlog::sinks::base_sink<std::mutex> {
  std::vector<std::string> lines;

  std::vector<std::string> Snapshot() {
    // The same mutex base_sink holds while it calls sink_it_, so the copy cannot overlap a write
    // from another thread.
    std::lock_guard<std::mutex> lock(mutex_);
    return lines;
  }
  void Reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines.clear();
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    // Keeps the bare message, without the time and level a formatted line would have.
    lines.emplace_back(msg.payload.data(), msg.payload.size());
  }
  void flush_() override {}
};

void SetConsoleVerbose(bool verbose) {
  const auto& logger = spdlog::default_logger();
  for (const auto& sink : logger->sinks()) sink->set_level(verbose ? spdlog::level::debug : spdlog::level::info);
  logger->set_level(spdlog::level::debug);
}

QuietConsole::QuietConsole() {
  for (const auto& sink : spdlog::default_logger()->sinks()) {
    previous_.push_back(sink->level());
    // Taking the higher level leaves a stricter sink alone: one at error stays at error, one at
    // info rises to warn.
    sink->set_level(std::max(sink->level(), spdlog::level::warn));
  }
}

QuietConsole::~QuietConsole() {
  const auto& sinks = spdlog::default_logger()->sinks();
  // Levels are matched to sinks by position, and the size checks cover a list that grew or shrank
  // meanwhile.
  for (std::size_t i = 0; i < sinks.size() && i < previous_.size(); ++i) sinks[i]->set_level(previous_[i]);
}

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()), previousLevel_(spdlog::default_logger()->level()) {
  sink_->set_level(spdlog::level::debug);
  spdlog::default_logger()->sinks().push_back(sink_);
  if (previousLevel_ > spdlog::level::debug) spdlog::default_logger()->set_level(spdlog::level::debug);
}

LogCapture::~LogCapture() {
  const auto& logger = spdlog::default_logger();
  auto& sinks = logger->sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
  logger->set_level(previousLevel_);
}

std::vector<std::string> LogCapture::Lines() const { return sink_->Snapshot(); }

bool LogCapture::Contains(std::string_view text) const {
  const auto lines = Lines();
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

void LogCapture::Clear() { sink_->Reset(); }

}  // namespace engine
