#pragma once
// Writes a LevelDocument as level-file JSON text (docs/level-format.md), fields in the documented
// order, defaults left out, numbers rounded to 1/10000 of a unit so the files stay readable.
#include <string>

#include "game/gameplay/level_file.h"

namespace boltbox::levels {

std::string WriteLevel(const LevelDocument& document);

// The value as the file will hold it (the generator rounds before it checks anything).
double RoundForFile(double value);

}  // namespace boltbox::levels
