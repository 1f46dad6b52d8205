/*
 * Plays the payment sheet and keeps the orders that come out of it. Purchase fixes the answer,
 * waits out the latency on the dispatcher, then either reports a purchase without an order or
 * stores, saves and delivers a new one. Updates reach the listener through Deliver, which
 * QueryPurchases and DeliverAgain also use to send copies of kept orders. Acknowledge takes an
 * order out of later queries. SetFile with a path replaces orders_ and nextOrder_ from disk, so it
 * belongs before the first purchase.
 */
#include "platform/services/store_billing.h"

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/main_thread_dispatcher.h"
#include "platform/services/service_event_log.h"

namespace engine {
namespace {

// Read in both directions, by ToString and PurchaseAnswerNamed, so a new answer needs one row here
// and a case in Purchase.
constexpr std::array<std::pair<PurchaseAnswer, std::string_view>, 4> kAnswers{{
    {PurchaseAnswer::Confirm, "confirm"},
    {PurchaseAnswer::Decline, "decline"},
    {PurchaseAnswer::Pending, "pending"},
    {PurchaseAnswer::Failure, "failure"},
}};

constexpr std::string_view kWho = "store stand-in: ";

std::string_view StateName(PurchaseState state) { return state == PurchaseState::Pending ? "pending" : "purchased"; }

std::vector<ServiceParameter> OrderParameters(const StoreOrder& order) {
  return {{"order", order.orderId}, {"product", order.productId}};
}

}  // namespace

std::string_view ToString(PurchaseAnswer answer) {
  for (const auto& [known, name] : kAnswers)
    if (known == answer) return name;
  return "failure";
}

// The match is exact and case-sensitive: "Confirm" gives nullopt, which the settings parser
// reports as a bad answer.
std::optional<PurchaseAnswer> PurchaseAnswerNamed(std::string_view name) {
  for (const auto& [answer, known] : kAnswers)
    if (known == name) return answer;
  return std::nullopt;
}

StoreBilling::StoreBilling(Engine& engine)
    : dispatcher_(MainThreadDispatcher::Of(engine)), log_(ServiceEventLog::Of(engine)) {}

StoreBilling& StoreBilling::Of(Engine& engine) {
  if (auto* store = engine.FindSystem<StoreBilling>()) return *store;
  return engine.AddSystem<StoreBilling>(engine);
}

void StoreBilling::SetFile(std::filesystem::path file) {
  file_ = std::move(file);
  if (!file_.empty()) Load();
}

void StoreBilling::Purchase(const std::string& productId) {
  ++purchases_;
  // Fixed when the purchase starts, so a later SetAnswer does not alter a sheet that is already
  // waiting. The failure code and delivery delay are read only when the sheet ends.
  const PurchaseAnswer answer = Answer();
  dispatcher_.EnqueueAfter(settings_.latencySeconds, [this, productId, answer] {
    switch (answer) {
      case PurchaseAnswer::Decline:
        log_.Record("app_store", "purchase_declined", {{"product", productId}});
        Deliver({.result = PurchaseResult::Cancelled, .productId = productId, .order = std::nullopt, .errorCode = {}}, 0);
        return;
      case PurchaseAnswer::Failure:
        log_.Record("app_store", "purchase_failed", {{"product", productId}, {"code", settings_.failureCode}});
        Deliver({.result = PurchaseResult::Failed, .productId = productId, .order = std::nullopt, .errorCode = settings_.failureCode}, 0);
        return;
      case PurchaseAnswer::Confirm:
      case PurchaseAnswer::Pending: break;
    }
    // The counter moves on before Save writes it. The first order is "order-1" and the file then
    // holds nextOrder 2, so the next run continues with "order-2" instead of using an id twice.
    StoreOrder order{.orderId = "order-" + std::to_string(nextOrder_++),
                     .productId = productId,
                     .state = answer == PurchaseAnswer::Pending ? PurchaseState::Pending : PurchaseState::Purchased};
    orders_.push_back(order);
    // Saved before the delivery is scheduled: if the app is killed during deliverySeconds, the
    // order is on disk unacknowledged and the next QueryPurchases finds it.
    Save();
    log_.Record("app_store", order.state == PurchaseState::Pending ? "purchase_pending" : "purchase_confirmed",
                OrderParameters(order));
    const PurchaseResult result = order.state == PurchaseState::Pending ? PurchaseResult::Pending : PurchaseResult::Purchased;
    Deliver({.result = result, .productId = productId, .order = std::move(order), .errorCode = {}}, settings_.deliverySeconds);
  });
}

// Acknowledged orders are passed over and pending ones become paid on the way. With one
// acknowledged, one pending and one purchased order, the last two are delivered as Purchased and
// the file is written once, after the loop.
void StoreBilling::QueryPurchases() {
  bool paid = false;
  for (StoreOrder& order : orders_) {
    if (order.acknowledged) continue;
    if (order.state == PurchaseState::Pending) {
      order.state = PurchaseState::Purchased;
      paid = true;
      log_.Record("app_store", "purchase_confirmed", OrderParameters(order));
    }
    // The update holds a copy of the order, so changes made to orders_ before the delivery runs do
    // not show in it.
    Deliver({.result = PurchaseResult::Purchased, .productId = order.productId, .order = order, .errorCode = {}}, 0);
  }
  if (paid) Save();
}

// Only a paid order can be acknowledged. Repeating the call for the same order does nothing: no
// second save and no second log record.
void StoreBilling::Acknowledge(const std::string& orderId) {
  for (StoreOrder& order : orders_) {
    if (order.orderId != orderId) continue;
    if (order.state == PurchaseState::Pending) {
      LogWarning(std::string(kWho) + "a pending order cannot be acknowledged: " + orderId);
      return;
    }
    if (order.acknowledged) return;
    order.acknowledged = true;
    Save();
    log_.Record("app_store", "purchase_acknowledged", OrderParameters(order));
    return;
  }
  LogWarning(std::string(kWho) + "no order " + orderId + " to acknowledge");
}

// Takes the newest order whether or not it is acknowledged, so a listener must cope with hearing
// of an order it has already granted.
bool StoreBilling::DeliverAgain() {
  if (orders_.empty()) return false;
  const StoreOrder& order = orders_.back();
  const PurchaseResult result = order.state == PurchaseState::Pending ? PurchaseResult::Pending : PurchaseResult::Purchased;
  Deliver({.result = result, .productId = order.productId, .order = order, .errorCode = {}}, 0);
  return true;
}

void StoreBilling::Deliver(PurchaseUpdate update, double afterSeconds) {
  dispatcher_.EnqueueAfter(afterSeconds, [this, update = std::move(update)] {
    if (update.order) log_.Record("app_store", "purchase_delivered", OrderParameters(*update.order));
    // The listener is looked up when the delivery falls due, not when it was scheduled. If none is
    // set then, this notice is not kept; an unacknowledged order comes again through
    // QueryPurchases.
    if (listener_) listener_(update);
  });
}

// All or nothing: a single unreadable entry discards the orders read before it as well. A file
// that cannot be opened, as on a first run, is an empty store and logs nothing.
void StoreBilling::Load() {
  orders_.clear();
  nextOrder_ = 1;
  std::ifstream in(file_);
  if (!in) return;
  std::ostringstream text;
  text << in.rdbuf();
  const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
  // Undoes whatever was read so far, including a counter already taken from the file.
  const auto bad = [this](const std::string& why) {
    LogError(std::string(kWho) + file_.filename().string() + " " + why + "; the store starts without orders");
    orders_.clear();
    nextOrder_ = 1;
  };
  if (!doc.is_object() || !doc.contains("orders") || !doc["orders"].is_array()) return bad("is not a record of orders");
  if (doc.contains("nextOrder") && doc["nextOrder"].is_number_unsigned()) nextOrder_ = doc["nextOrder"].get<std::uint64_t>();
  for (const auto& entry : doc["orders"]) {
    if (!entry.is_object() || !entry.contains("orderId") || !entry["orderId"].is_string() || !entry.contains("productId") ||
        !entry["productId"].is_string() || !entry.contains("state") || !entry["state"].is_string() ||
        !entry.contains("acknowledged") || !entry["acknowledged"].is_boolean())
      return bad("holds an order it cannot read");
    const std::string state = entry["state"].get<std::string>();
    if (state != "purchased" && state != "pending") return bad("holds an order in the state \"" + state + "\"");
    orders_.push_back({.orderId = entry["orderId"].get<std::string>(),
                       .productId = entry["productId"].get<std::string>(),
                       .state = state == "pending" ? PurchaseState::Pending : PurchaseState::Purchased,
                       .acknowledged = entry["acknowledged"].get<bool>()});
  }
}

void StoreBilling::Save() const {
  if (file_.empty()) return;
  nlohmann::json orders = nlohmann::json::array();
  for (const StoreOrder& order : orders_)
    orders.push_back({{"orderId", order.orderId},
                      {"productId", order.productId},
                      {"state", StateName(order.state)},
                      {"acknowledged", order.acknowledged}});
  const nlohmann::json doc{{"nextOrder", nextOrder_}, {"orders", std::move(orders)}};
  // Written beside and renamed over, so a kill mid-write leaves the old record whole.
  const std::filesystem::path temporary = file_.string() + ".tmp";
  {
    // A failed open also makes the flush test fail, so both cases return with the old record
    // untouched. The enclosing block closes the stream before the rename, since Windows does not
    // replace a file over one still open.
    std::ofstream out(temporary, std::ios::trunc);
    out << doc.dump();
    if (!out.flush()) {
      LogError(std::string(kWho) + "could not write " + temporary.string());
      return;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, file_, error);
  if (error) LogError(std::string(kWho) + "could not replace " + file_.string() + ": " + error.message());
}

}  // namespace engine
