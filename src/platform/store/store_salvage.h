#pragma once
// Reads whatever rows a damaged store file still holds, so that moving it aside does not throw
// away the player's progress with it.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/stored_value.h"

namespace engine {

struct SalvagedRow {
  std::string key;
  StoredValue value;
};

struct Salvage {
  std::vector<SalvagedRow> rows;  // by key, each key once
  // Whether every row could be read in key order; when not, lostAfter/lostBefore bound the keys
  // that could not (empty: the start or the end of the table).
  bool complete = false;
  std::string lostAfter;
  std::string lostBefore;
};

// Works on a temporary copy beside the file (with its log), never on the file itself: first reads
// the table in key order from both ends (a damaged header is mended in the copy), then picks up the
// rows of every other intact page. Rows whose bytes are damaged are lost, never guessed.
Salvage SalvageRows(const std::filesystem::path& file);

}  // namespace engine
