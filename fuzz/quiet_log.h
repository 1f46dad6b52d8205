#pragma once
// Included once by each fuzz target: log lines are still formatted (their escaping is part of
// what runs) but go nowhere, so the fuzzer's own output stays readable and fast.
#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

#include <memory>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  spdlog::set_default_logger(
      std::make_shared<spdlog::logger>("fuzz", std::make_shared<spdlog::sinks::null_sink_mt>()));
  return 0;
}
