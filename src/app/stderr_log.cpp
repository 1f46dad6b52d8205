/*
 * Swaps spdlog's default logger for one on stderr and puts the earlier one back on destruction.
 */
#include "app/stderr_log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

namespace boltbox {

StderrLog::StderrLog(spdlog::level::level_enum level) : previous_(spdlog::default_logger()) {
  auto logger = spdlog::stderr_color_st("boltbox-stderr");
  // The factory registers the logger by name and throws if that name is taken. Dropping it frees
  // the name, while the local pointer keeps the logger alive.
  spdlog::drop("boltbox-stderr");
  logger->set_level(level);
  spdlog::set_default_logger(std::move(logger));
}

StderrLog::~StderrLog() { spdlog::set_default_logger(previous_); }

}  // namespace boltbox
