#pragma once
// The app store's in-app review stand-in. A review takes two asynchronous calls: a ticket request,
// then a launch with the ticket, which may show the store's review sheet (the store decides; the
// game learns nothing about the rating given there). A ticket serves one launch. The settings
// choose how each call ends, so a run can play every failure; answers come on the main thread
// after the configured latency (0: at the next frame). A sheet shown is recorded in the service
// event log ("app_store", "review_sheet_shown").
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/engine/engine_system.h"
#include "platform/services/app_store_operation.h"

namespace engine {

class Engine;
class MainThreadDispatcher;
class ServiceEventLog;

enum class ReviewErrorCode { NoError, PlayStoreNotFound, InvalidRequest, NetworkError, ErrorOther };
std::string_view ToString(ReviewErrorCode code);
std::optional<ReviewErrorCode> ReviewErrorCodeNamed(std::string_view name);

struct ReviewTicket {
  std::uint64_t id = 0;  // 0: none
};

using ReviewTicketRequest = AppStoreOperation<ReviewTicket, ReviewErrorCode>;
using ReviewLaunch = AppStoreOperation<NoResult, ReviewErrorCode>;

struct AppReviewSettings {
  double latencySeconds = 0;
  ReviewErrorCode requestError = ReviewErrorCode::NoError;
  ReviewErrorCode launchError = ReviewErrorCode::NoError;
};

class AppReviewService final : public EngineSystem {
 public:
  explicit AppReviewService(Engine& engine);
  static AppReviewService& Of(Engine& engine);

  void Configure(AppReviewSettings settings) { settings_ = settings; }
  const AppReviewSettings& settings() const { return settings_; }

  std::shared_ptr<ReviewTicketRequest> RequestReviewFlow();
  // A ticket that was never issued, or was used already, ends in InvalidRequest.
  std::shared_ptr<ReviewLaunch> LaunchReviewFlow(ReviewTicket ticket);

  int ticketRequests() const { return ticketRequests_; }
  int launches() const { return launches_; }
  int sheetsShown() const { return sheetsShown_; }

 private:
  MainThreadDispatcher& dispatcher_;
  ServiceEventLog& log_;
  AppReviewSettings settings_;
  std::uint64_t nextTicket_ = 1;
  std::optional<std::uint64_t> openTicket_;  // the one ticket issued and not yet used
  int ticketRequests_ = 0;
  int launches_ = 0;
  int sheetsShown_ = 0;
};

}  // namespace engine
