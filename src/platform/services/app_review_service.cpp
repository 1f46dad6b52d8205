/*
 * Plays the store's two-step review flow: RequestReviewFlow issues a ticket and LaunchReviewFlow
 * spends it. Each call returns a pending operation at once and queues a callback on the
 * dispatcher, which shares ownership of the operation and finishes it later. The latency is read
 * when the call is made but the configured error when the callback runs, so a Configure in between
 * can still change the outcome.
 */
#include "platform/services/app_review_service.h"

#include <array>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/main_thread_dispatcher.h"
#include "platform/services/service_event_log.h"

namespace engine {
namespace {

// Serves lookups in both directions. A code left out of this table would be printed as ErrorOther
// and could not be found by name.
constexpr std::array<std::pair<ReviewErrorCode, std::string_view>, 5> kNames{{
    {ReviewErrorCode::NoError, "NoError"},
    {ReviewErrorCode::PlayStoreNotFound, "PlayStoreNotFound"},
    {ReviewErrorCode::InvalidRequest, "InvalidRequest"},
    {ReviewErrorCode::NetworkError, "NetworkError"},
    {ReviewErrorCode::ErrorOther, "ErrorOther"},
}};

}  // namespace

std::string_view ToString(ReviewErrorCode code) {
  for (const auto& [known, name] : kNames)
    if (known == code) return name;
  return "ErrorOther";
}

std::optional<ReviewErrorCode> ReviewErrorCodeNamed(std::string_view name) {
  for (const auto& [code, known] : kNames)
    if (known == name) return code;
  return std::nullopt;
}

AppReviewService::AppReviewService(Engine& engine)
    : dispatcher_(MainThreadDispatcher::Of(engine)), log_(ServiceEventLog::Of(engine)) {}

AppReviewService& AppReviewService::Of(Engine& engine) {
  if (auto* service = engine.FindSystem<AppReviewService>()) return *service;
  return engine.AddSystem<AppReviewService>(engine);
}

std::shared_ptr<ReviewTicketRequest> AppReviewService::RequestReviewFlow() {
  ++ticketRequests_;
  auto request = std::make_shared<ReviewTicketRequest>();
  dispatcher_.EnqueueAfter(settings_.latencySeconds, [this, request] {
    // Checked before a ticket is made, so a cancelled request neither uses up an id nor replaces
    // the open ticket.
    if (request->cancelled()) return;
    if (settings_.requestError != ReviewErrorCode::NoError) {
      request->Finish(settings_.requestError);
      return;
    }
    const ReviewTicket ticket{nextTicket_++};
    // Only the newest ticket is open. If tickets 1 and 2 are issued in turn, launching with 1 ends
    // in InvalidRequest.
    openTicket_ = ticket.id;
    request->Finish(ReviewErrorCode::NoError, ticket);
  });
  return request;
}

std::shared_ptr<ReviewLaunch> AppReviewService::LaunchReviewFlow(ReviewTicket ticket) {
  ++launches_;
  auto launch = std::make_shared<ReviewLaunch>();
  // The ticket is judged and spent now, not after the latency, so of two launches made in the same
  // frame with one ticket only the first is valid. It stays spent even if launchError then fails
  // the launch.
  const bool valid = ticket.id != 0 && openTicket_ == ticket.id;
  if (valid) openTicket_.reset();
  dispatcher_.EnqueueAfter(settings_.latencySeconds, [this, launch, valid] {
    if (!valid) {
      launch->Finish(ReviewErrorCode::InvalidRequest);
      return;
    }
    if (settings_.launchError != ReviewErrorCode::NoError) {
      launch->Finish(settings_.launchError);
      return;
    }
    ++sheetsShown_;
    LogInfo("App store (stand-in): the review sheet is shown");
    log_.Record("app_store", "review_sheet_shown", {});
    launch->Finish(ReviewErrorCode::NoError);
  });
  return launch;
}

}  // namespace engine
