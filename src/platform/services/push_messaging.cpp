/*
 * Delivers a token and simulated messages to subscribers through the main-thread dispatcher, so no
 * handler runs inside the call that caused it.
 */
#include "platform/services/push_messaging.h"

#include "platform/engine/engine.h"
#include "platform/services/main_thread_dispatcher.h"

namespace engine {

PushMessaging::PushMessaging(Engine& engine) : dispatcher_(MainThreadDispatcher::Of(engine)) {}

PushMessaging& PushMessaging::Of(Engine& engine) {
  if (auto* push = engine.FindSystem<PushMessaging>()) return *push;
  return engine.AddSystem<PushMessaging>(engine);
}

// The handler is not stored: each subscription gets exactly one token call queued.
void PushMessaging::SubscribeTokenReceived(std::function<void(const std::string& token)> handler) {
  dispatcher_.Enqueue([handler = std::move(handler)] { handler("local-stand-in-token"); });
}

void PushMessaging::SubscribeMessageReceived(std::function<void(const std::string& from)> handler) {
  messageHandlers_.push_back(std::move(handler));
}

void PushMessaging::SimulateMessage(const std::string& from) {
  // Each queued action owns copies of the handler and sender; handlers subscribed afterwards miss
  // this message.
  for (const auto& handler : messageHandlers_) dispatcher_.Enqueue([handler, from] { handler(from); });
}

}  // namespace engine
