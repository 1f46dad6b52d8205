/*
 * Keeps the ticket and the pending request in a shared State that the request callbacks reach only
 * through weak pointers. An answer stores the ticket or logs the failure and then runs the
 * follow-up, if one was given. A launch spends the ticket it holds, or makes itself the follow-up
 * of a new request.
 */
#include "ui/popups/review_flow.h"

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/log.h"
#include "platform/services/app_review_service.h"

namespace boltbox {

struct ReviewFlow::State {
  engine::AppReviewService& service;
  std::optional<engine::ReviewTicket> ticket;
  std::shared_ptr<engine::ReviewTicketRequest> pending;

  // then runs once the request has ended, whatever its outcome.
  static void Request(const std::shared_ptr<State>& state, std::function<void()> then) {
    engine::LogInfo("StartRequestReviewFlow start");
    auto request = state->service.RequestReviewFlow();
    state->pending = request;
    // State owns the pending request and the request owns this callback, so a strong pointer here
    // would close a cycle. With a weak one, an answer that comes after the ReviewFlow is destroyed
    // does nothing.
    std::weak_ptr<State> weak = state;
    request->OnCompleted([weak, then = std::move(then)](const engine::ReviewTicketRequest& done) {
      const std::shared_ptr<State> self = weak.lock();
      if (!self) return;
      // Cleared before the follow-up runs, so that the follow-up and the destructor do not see a
      // finished request as pending.
      self->pending.reset();
      if (!done.IsSuccessful()) {
        engine::LogWarning("RATErequestFlowOperation.Error: " + std::string(engine::ToString(done.error())));
      } else {
        self->ticket = done.result();
        engine::LogInfo("StartRequestReviewFlow end");
      }
      if (then) then();
    });
  }

  static void LaunchWithTicket(const std::shared_ptr<State>& state) {
    // A follow-up launch also comes here after a failed request; it then passes a default ticket
    // and the service's answer decides. The held ticket is copied and cleared before the launch,
    // so a second launch has to ask for another.
    const engine::ReviewTicket ticket = state->ticket.value_or(engine::ReviewTicket{});
    state->ticket.reset();
    auto launch = state->service.LaunchReviewFlow(ticket);
    launch->OnCompleted([](const engine::ReviewLaunch& done) {
      if (!done.IsSuccessful())
        engine::LogWarning("RATElaunchFlowOperation.Error: " + std::string(engine::ToString(done.error())));
      else
        engine::LogInfo("StartShowRating end");
    });
  }
};

ReviewFlow::ReviewFlow(engine::AppReviewService& service) : state_(std::make_shared<State>(State{service, {}, {}})) {}

ReviewFlow::~ReviewFlow() {
  if (state_->pending) state_->pending->Cancel();
}

void ReviewFlow::RequestTicket() { State::Request(state_, nullptr); }

void ReviewFlow::Launch() {
  engine::LogInfo("StartShowRating start");
  if (state_->ticket) {
    State::LaunchWithTicket(state_);
    return;
  }
  // Request overwrites pending, so the older request has to be cancelled while it can still be
  // reached.
  if (state_->pending) state_->pending->Cancel();
  std::weak_ptr<State> weak = state_;
  State::Request(state_, [weak] {
    if (const std::shared_ptr<State> self = weak.lock()) State::LaunchWithTicket(self);
  });
}

bool ReviewFlow::holdsTicket() const { return state_->ticket.has_value(); }

}  // namespace boltbox
