#pragma once
// The rating popup's client of the app store's review service. It holds at most one review ticket,
// asked for early and used once; a launch without a ticket first asks for a new one (a request still
// pending is dropped). It runs on the service's answers rather than on the popup's routines, so a
// launch carries on after the popup has closed. Each step and each failure is logged.
#include <memory>

namespace engine {
class AppReviewService;
}

namespace boltbox {

class ReviewFlow {
 public:
  explicit ReviewFlow(engine::AppReviewService& service);
  ~ReviewFlow();
  ReviewFlow(const ReviewFlow&) = delete;
  ReviewFlow& operator=(const ReviewFlow&) = delete;

  void RequestTicket();
  void Launch();
  bool holdsTicket() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace boltbox
