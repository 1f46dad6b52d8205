#pragma once
// The platform store's in-app purchase stand-in. A purchase is asynchronous: the store's payment
// sheet answers after the configured latency (the player confirms, declines, the payment is left
// pending, or the store fails), and a confirmed purchase becomes an order with its own id, kept by
// the store, that reaches the app's listener a moment later. The app acknowledges an order once it
// has granted it; an order not acknowledged is delivered again whenever the app asks for its
// purchases (at every start), and a pending one is paid by then. The store keeps its orders in a
// file of its own, written the moment they change, so a killed app finds them at its next start.
// Each step is recorded in the service event log ("app_store": "purchase_confirmed", ...).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine_system.h"

namespace engine {

class Engine;
class MainThreadDispatcher;
class ServiceEventLog;

// How the payment sheet ends.
enum class PurchaseAnswer { Confirm, Decline, Pending, Failure };
std::string_view ToString(PurchaseAnswer answer);
std::optional<PurchaseAnswer> PurchaseAnswerNamed(std::string_view name);

enum class PurchaseState { Purchased, Pending };

struct StoreOrder {
  std::string orderId;
  std::string productId;
  PurchaseState state = PurchaseState::Purchased;
  bool acknowledged = false;

  bool operator==(const StoreOrder&) const = default;
};

enum class PurchaseResult { Purchased, Pending, Cancelled, Failed };

// What the app's listener hears: an order (purchased or pending), or a purchase that made none.
struct PurchaseUpdate {
  PurchaseResult result = PurchaseResult::Failed;
  std::string productId;
  std::optional<StoreOrder> order;
  std::string errorCode;  // for Failed
};

struct StoreBillingSettings {
  double latencySeconds = 0;   // the payment sheet, from the purchase to the player's answer
  double deliverySeconds = 0;  // from a confirmed order to the app hearing it
  PurchaseAnswer answer = PurchaseAnswer::Confirm;
  std::string failureCode = "ServiceUnavailable";
};

StoreBillingSettings ParseStoreBillingSettings(std::string_view defaultText, const std::optional<std::string>& overrideText);

class StoreBilling final : public EngineSystem {
 public:
  using Listener = std::function<void(const PurchaseUpdate&)>;

  explicit StoreBilling(Engine& engine);
  static StoreBilling& Of(Engine& engine);

  void Configure(StoreBillingSettings settings) { settings_ = std::move(settings); }
  const StoreBillingSettings& settings() const { return settings_; }
  // From now on every payment sheet ends so, whatever the settings say; nothing: as configured.
  void SetAnswer(std::optional<PurchaseAnswer> answer) { answerOverride_ = answer; }
  // The store's own record of orders: read from this file now, written to it at every change. An
  // empty path keeps them in memory from now on.
  void SetFile(std::filesystem::path file);

  // The app's one listener; null stops deliveries (they wait in the store).
  void SetListener(Listener listener) { listener_ = std::move(listener); }
  void Purchase(const std::string& productId);
  // Every order not acknowledged yet, delivered to the listener (pending ones are paid first).
  void QueryPurchases();
  void Acknowledge(const std::string& orderId);
  // The latest order delivered once more, as a store does when its notice and the app's query
  // cross. False when there is no order.
  bool DeliverAgain();

  const std::vector<StoreOrder>& orders() const { return orders_; }
  int purchases() const { return purchases_; }

 private:
  PurchaseAnswer Answer() const { return answerOverride_.value_or(settings_.answer); }
  void Deliver(PurchaseUpdate update, double afterSeconds);
  void Load();
  void Save() const;

  MainThreadDispatcher& dispatcher_;
  ServiceEventLog& log_;
  StoreBillingSettings settings_;
  std::optional<PurchaseAnswer> answerOverride_;
  std::filesystem::path file_;
  Listener listener_;
  std::vector<StoreOrder> orders_;
  std::uint64_t nextOrder_ = 1;
  int purchases_ = 0;
};

}  // namespace engine
