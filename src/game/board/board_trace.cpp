/*
 * Looks up the engine's trace on every call and drops the event when there is no sink.
 */
#include "game/board/board_trace.h"

#include "platform/engine/engine.h"

namespace boltbox {

void BoardTrace::Emit(engine::Engine& engine, std::string_view event, const nlohmann::json& fields) {
  if (auto* trace = engine.FindSystem<BoardTrace>(); trace && trace->sink_) trace->sink_(event, fields);
}

}  // namespace boltbox
