#pragma once
// For verbs whose standard output is their product (JSON lines): while it lives, the game's log
// goes to standard error instead, from the given level up.
#include <memory>

#include <spdlog/spdlog.h>

namespace boltbox {

class StderrLog {
 public:
  explicit StderrLog(spdlog::level::level_enum level = spdlog::level::info);
  ~StderrLog();
  StderrLog(const StderrLog&) = delete;
  StderrLog& operator=(const StderrLog&) = delete;

 private:
  std::shared_ptr<spdlog::logger> previous_;
};

}  // namespace boltbox
