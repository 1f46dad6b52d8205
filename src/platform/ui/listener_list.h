#pragma once
// Callbacks that can be added and removed by id. Invoking runs the listeners present when it
// began, so a listener may add or remove listeners (itself included) safely.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

using ListenerId = std::uint64_t;

template <class... Args>
class ListenerList {
 public:
  ListenerId Add(std::function<void(Args...)> fn) {
    listeners_.push_back({nextId_, std::move(fn)});
    return nextId_++;
  }
  bool Remove(ListenerId id) {
    return std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; }) > 0;
  }
  void RemoveAll() { listeners_.clear(); }
  std::size_t size() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    const std::vector<Entry> snapshot = listeners_;
    for (const Entry& e : snapshot) e.fn(args...);
  }

 private:
  struct Entry {
    ListenerId id;
    std::function<void(Args...)> fn;
  };
  std::vector<Entry> listeners_;
  ListenerId nextId_ = 1;
};

}  // namespace engine::ui
