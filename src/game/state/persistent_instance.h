#pragma once
// The rule for the game's persistent singletons: the first instance wins and survives scene loads;
// a later copy removes its own object.
#include "platform/engine/engine.h"

namespace boltbox {

// Returns false for a later copy, which then does nothing more.
template <class T>
bool ClaimPersistentInstance(T*& instance, T& self) {
  if (instance && instance != &self) {
    engine::Destroy(&self.gameObject());
    return false;
  }
  instance = &self;
  self.engine().DontDestroyOnLoad(&self.gameObject());
  return true;
}

}  // namespace boltbox
