#pragma once
// Which level asset the player plays next (the ordered list up to MAX_LEVEL, then random picks)
// and the scene loads every screen asks the manager for.
#include <string>

#include "game/state/manager/manager_part.h"

namespace boltbox {

class SceneLoading : public ManagerPart {
 public:
  using ManagerPart::ManagerPart;

  std::string GetLevelOrder() const;
  int SelectRandomLevel() const;
  void LoadScence(int indexScence) const;
  static std::string GetNameScene();
};

}  // namespace boltbox
