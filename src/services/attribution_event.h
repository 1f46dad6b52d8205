#pragma once
// The few direct reports to the attribution service.
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/services/attribution_service.h"

namespace boltbox {

inline void SendAttributionEvent(std::string_view eventName, const engine::TextParameters& parameters = {}) {
  engine::AttributionService::Of(engine::Engine::current()).SendEvent(eventName, parameters);
}

}  // namespace boltbox
