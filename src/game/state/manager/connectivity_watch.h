#pragma once
// The connectivity watch: when the remote configuration asks for it, the reachability is looked at
// once per waitTimeCheckInternet seconds and the no-internet notice opens when the connection goes
// and closes when it comes back.
#include "game/state/manager/manager_part.h"

namespace boltbox {

class ConnectivityWatch : public ManagerPart {
 public:
  using ManagerPart::ManagerPart;

  void SetStatusCheckInternet() const;
  void CheckInternet() const;

 private:
  bool Reachable() const;
};

}  // namespace boltbox
