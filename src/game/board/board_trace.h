#pragma once
// What happens on the board, as it happens: taps, arrivals, boxes opening and closing, plates
// falling, obstacles changing, the level's end. The headless simulation prints these as JSON lines;
// without a BoardTrace system in the engine nothing is recorded.
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/engine_system.h"

namespace engine {
class Engine;
}

namespace boltbox {

class BoardTrace final : public engine::EngineSystem {
 public:
  using Sink = std::function<void(std::string_view event, const nlohmann::json& fields)>;

  explicit BoardTrace(Sink sink) : sink_(std::move(sink)) {}

  // Records the event when the engine has a trace; fields is an object (screw ids, box indices...).
  static void Emit(engine::Engine& engine, std::string_view event, const nlohmann::json& fields = nlohmann::json::object());

 private:
  Sink sink_;
};

}  // namespace boltbox
