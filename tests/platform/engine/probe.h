/*
 * Gives lifecycle tests a recorder. Each callback of a Probe appends one "name.Callback" line to a
 * journal owned by the test, and Only then narrows that journal to the callbacks a test cares
 * about. Tests can also hang their own code on Awake, Start and Update.
 */
#pragma once
// A component that writes every lifecycle callback it receives into a shared journal.
#include "platform/engine/engine.h"

#include <string>
#include <vector>

namespace enginetest {

using Journal = std::vector<std::string>;

// The journal lines for the named callbacks only, in order.
inline Journal Only(const Journal& j, std::initializer_list<std::string> callbacks) {
  Journal out;
  // The dot in the suffix matters: "o.LateUpdate" ends with "Update" but not with ".Update".
  for (const auto& line : j)
    for (const auto& c : callbacks)
      if (line.ends_with("." + c)) out.push_back(line);
  return out;
}

class Probe : public engine::Component {
 public:
  // The journal is kept by reference and must outlive the component, teardown included.
  explicit Probe(Journal& journal, std::string label = {}) : journal_(journal), label_(std::move(label)) {}

  // The hooks may stay empty. They run after the callback's own line is logged, so whatever a hook
  // triggers appears below it in the journal.
  std::function<void(Probe&)> onUpdate;
  std::function<void(Probe&)> onStart;
  std::function<void(Probe&)> onAwake;

 protected:
  void Awake() override {
    Log("Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override {
    Log("Start");
    if (onStart) onStart(*this);
  }
  void Update() override {
    Log("Update");
    if (onUpdate) onUpdate(*this);
  }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

 private:
  void Log(const char* what) {
    // Without a label the object's name is read afresh for each line.
    journal_.push_back((label_.empty() ? gameObject().name() : label_) + "." + what);
  }
  Journal& journal_;
  std::string label_;
};

}  // namespace enginetest
