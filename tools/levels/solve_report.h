#pragma once
// The solver's answer as JSON, as `solve` prints it and the set report stores it.
#include <nlohmann/json.hpp>

#include "game/solver/solver.h"

namespace boltbox::levels {

nlohmann::ordered_json SolveReport(const SolveResult& result, int holdingActive);
std::string_view StatusName(SolveStatus status);

}  // namespace boltbox::levels
