// The store's purchase stand-in: each answer of the payment sheet, orders kept in the store's own
// file and delivered again until acknowledged (a pending one paid by the next start), a duplicate
// delivery on request, and a damaged record.
#include "platform/services/store_billing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/services/service_event_log.h"
#include "support/temp_folder.h"

namespace {

using engine::PurchaseAnswer;
using engine::PurchaseResult;
using engine::PurchaseState;
using engine::PurchaseUpdate;
using engine::StoreBilling;

// One start of the app: an engine whose store reads the shared file, and what its listener heard.
struct StoreRun {
  engine::Engine engine;
  // Belongs to the engine above, which therefore has to be declared first.
  StoreBilling& store = StoreBilling::Of(engine);
  std::vector<PurchaseUpdate> heard;

  explicit StoreRun(const std::filesystem::path& file, engine::StoreBillingSettings settings = {}) {
    store.Configure(std::move(settings));
    store.SetFile(file);
    // The listener captures this, so a StoreRun must stay where it was built; a copy or a move
    // would leave the store writing into the old object's list.
    store.SetListener([this](const PurchaseUpdate& update) { heard.push_back(update); });
  }
  // The default 0.1 s is enough for an answer under the default settings. Tests that set latencies
  // pass their own times.
  void Settle(double seconds = 0.1) { engine.RunSeconds(seconds); }
};

// The file does not exist at first; the store creates it. The folder is declared before the path
// that is built from it.
struct StoreBillingTest : ::testing::Test {
  testsupport::TempFolder folder;
  std::filesystem::path file = folder.Path() / "store_orders.json";
};

TEST_F(StoreBillingTest, EachAnswerOfThePaymentSheetReachesTheListenerOnALaterFrame) {
  // makesOrder tells whether the answer leaves an order in the store, and logged is the event that
  // must appear in the log for it.
  struct Case {
    PurchaseAnswer answer;
    PurchaseResult result;
    bool makesOrder;
    const char* logged;
  };
  for (const Case& c : {Case{PurchaseAnswer::Confirm, PurchaseResult::Purchased, true, "purchase_confirmed"},
                        Case{PurchaseAnswer::Decline, PurchaseResult::Cancelled, false, "purchase_declined"},
                        Case{PurchaseAnswer::Pending, PurchaseResult::Pending, true, "purchase_pending"},
                        Case{PurchaseAnswer::Failure, PurchaseResult::Failed, false, "purchase_failed"}}) {
    SCOPED_TRACE(std::string(engine::ToString(c.answer)));
    // Orders outlive a StoreRun through the file, so without this the Pending row would also find
    // the order that the Confirm row left.
    std::filesystem::remove(file);
    // The sheet takes 0.5 s and the delivery another 0.5 s. After 0.4 s nothing may have been
    // heard; after 0.4 + 0.7 = 1.1 s both delays are over.
    StoreRun run(file, {.latencySeconds = 0.5, .deliverySeconds = 0.5, .answer = c.answer, .failureCode = "ServiceUnavailable"});
    run.store.Purchase("coins_500");
    run.Settle(0.4);
    EXPECT_TRUE(run.heard.empty()) << "the payment sheet is still up";
    run.Settle(0.7);
    ASSERT_EQ(run.heard.size(), 1u);
    EXPECT_EQ(run.heard[0].result, c.result);
    EXPECT_EQ(run.heard[0].productId, "coins_500");
    // Only Confirm and Pending make an order; the listener's update and the store's own list have
    // to agree on that.
    EXPECT_EQ(run.heard[0].order.has_value(), c.makesOrder);
    EXPECT_EQ(run.store.orders().size(), c.makesOrder ? 1u : 0u);
    EXPECT_EQ(run.heard[0].errorCode, c.answer == PurchaseAnswer::Failure ? "ServiceUnavailable" : "");
    const auto names = engine::ServiceEventLog::Of(run.engine).Names("app_store");
    // Searches instead of comparing the whole list, so other app_store events may be logged beside
    // this one.
    EXPECT_NE(std::find(names.begin(), names.end(), c.logged), names.end());
  }
}

TEST_F(StoreBillingTest, AnOrderIsDeliveredAgainAtEveryStartUntilAcknowledgedAndAPendingOneIsPaidByThen) {
  std::string confirmed, pending;
  {
    // The closing brace destroys the engine and the store, and what the next StoreRun knows can
    // only come from the file.
    StoreRun first(file);
    first.store.Purchase("coins_500");
    first.Settle();
    // The answer can be changed between purchases; the order already confirmed keeps its state.
    first.store.SetAnswer(PurchaseAnswer::Pending);
    first.store.Purchase("bundle_small");
    first.Settle();
    ASSERT_EQ(first.heard.size(), 2u);
    confirmed = first.heard[0].order->orderId;
    pending = first.heard[1].order->orderId;
    EXPECT_NE(confirmed, pending) << "every order has its own id";
  }  // killed: nothing acknowledged
  {
    StoreRun second(file);
    // Redelivery has to be asked for. It brings back both open orders, oldest first, and the
    // pending one now arrives as Purchased.
    second.store.QueryPurchases();
    second.Settle();
    ASSERT_EQ(second.heard.size(), 2u);
    for (const PurchaseUpdate& update : second.heard) {
      EXPECT_EQ(update.result, PurchaseResult::Purchased);
      EXPECT_EQ(update.order->state, PurchaseState::Purchased);
    }
    EXPECT_EQ(second.heard[0].order->orderId, confirmed);
    EXPECT_EQ(second.heard[1].order->orderId, pending);
    // Acknowledges one order only, so the third start can show that the other is still delivered.
    second.store.Acknowledge(confirmed);
  }
  StoreRun third(file);
  third.store.QueryPurchases();
  third.Settle();
  ASSERT_EQ(third.heard.size(), 1u) << "the acknowledged order is not delivered again";
  EXPECT_EQ(third.heard[0].order->orderId, pending);
  third.store.Purchase("coins_500");
  third.Settle();
  // Two orders were made before, so the next number is 3. The acknowledged order still counts;
  // numbering by open orders would give order-2 again and repeat an id.
  EXPECT_EQ(third.heard.back().order->orderId, "order-3") << "order ids go on from the stored record";
}

TEST_F(StoreBillingTest, DeliverAgainRepeatsTheLatestOrderEvenWhenAcknowledged) {
  StoreRun run(file);
  EXPECT_FALSE(run.store.DeliverAgain()) << "no order yet";
  run.store.Purchase("coins_500");
  run.Settle();
  // Acknowledging stops the delivery at a start but not DeliverAgain, which must repeat the same
  // order id so that a listener can recognise the duplicate.
  run.store.Acknowledge(run.heard.at(0).order->orderId);
  ASSERT_TRUE(run.store.DeliverAgain());
  run.Settle();
  ASSERT_EQ(run.heard.size(), 2u);
  EXPECT_EQ(run.heard[1].order->orderId, run.heard[0].order->orderId);
}

TEST_F(StoreBillingTest, ARecordThatCannotBeReadStartsTheStoreWithoutOrdersAndSaysSo) {
  // The three texts fail at different depths: no JSON at all, an order id of the wrong type, and a
  // well-formed order with an unknown state.
  for (const char* text : {"not json", R"({"orders": [{"orderId": 3}]})", R"({"orders": [{"orderId": "a", "productId": "b",
      "state": "refunded", "acknowledged": false}]})"}) {
    SCOPED_TRACE(text);
    std::ofstream(file) << text;
    // The capture has to exist before the StoreRun, whose constructor sets the file and so
    // triggers the log line.
    engine::LogCapture log;
    StoreRun run(file);
    EXPECT_TRUE(run.store.orders().empty());
    EXPECT_TRUE(log.Contains("the store starts without orders"));
  }
}

}  // namespace
