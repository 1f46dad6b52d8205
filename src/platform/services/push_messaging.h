#pragma once
// The push-messaging stand-in: a subscriber gets a registration token on a later frame; messages
// arrive only when a run plays one (SimulateMessage). Nothing is sent anywhere.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine_system.h"

namespace engine {

class Engine;
class MainThreadDispatcher;

class PushMessaging final : public EngineSystem {
 public:
  explicit PushMessaging(Engine& engine);
  static PushMessaging& Of(Engine& engine);

  void SubscribeTokenReceived(std::function<void(const std::string& token)> handler);
  void SubscribeMessageReceived(std::function<void(const std::string& from)> handler);
  void SimulateMessage(const std::string& from);

 private:
  MainThreadDispatcher& dispatcher_;
  std::vector<std::function<void(const std::string&)>> messageHandlers_;
};

}  // namespace engine
