#pragma once
// One asynchronous call to the app store: it is done on a later frame (never inside the call that
// asked for it), with an error code and, on success, its result. The asker either polls IsDone()
// once per frame or hears the completion; a cancelled operation never completes.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class Result, class Error>
class AppStoreOperation {
 public:
  bool IsDone() const { return done_; }
  bool IsSuccessful() const { return done_ && error_ == Error{}; }
  Error error() const { return error_; }
  const Result& result() const { return result_; }
  bool cancelled() const { return cancelled_; }

  // Called once when the operation completes (at once if it already has).
  void OnCompleted(std::function<void(const AppStoreOperation&)> listener) {
    if (cancelled_) return;
    if (done_) {
      listener(*this);
      return;
    }
    listeners_.push_back(std::move(listener));
  }
  void Cancel() {
    if (done_) return;
    cancelled_ = true;
    listeners_.clear();
  }

  // The stand-in's side.
  void Finish(Error error, Result result = {}) {
    if (done_ || cancelled_) return;
    done_ = true;
    error_ = error;
    result_ = std::move(result);
    for (auto& listener : std::exchange(listeners_, {})) listener(*this);
  }

 private:
  bool done_ = false;
  bool cancelled_ = false;
  Error error_{};
  Result result_{};
  std::vector<std::function<void(const AppStoreOperation&)>> listeners_;
};

// An operation with nothing to return but its outcome.
struct NoResult {};

}  // namespace engine
