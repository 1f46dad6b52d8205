/*
 * Drives the event bus through registration, posting, removal and the end of its scene. Two
 * listener components write their names into one shared log, so the log's content and order show
 * which handlers ran and when. The fixture builds the engine first, then the listeners, then the
 * bus, since each step needs the one before it. Most tests register handlers, post from a
 * component and compare the log.
 */
#include "game/state/event_dispatcher.h"
#include "platform/engine/engine.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace boltbox;

namespace {

class Listener : public engine::Component {
 public:
  explicit Listener(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void OnWin() { log_.push_back(name_); }
  // any_cast throws when the payload is not exactly a bool, so a post with the wrong type, or with
  // none, would fail here instead of passing quietly.
  void OnBool(const std::any& p) { log_.push_back(name_ + (std::any_cast<bool>(p) ? ":true" : ":false")); }
  // Serves as the failing handler, and also as a handler that was never registered in the removal
  // test.
  void Throws() { throw std::runtime_error("handler failed"); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

struct BusFixture : ::testing::Test {
  // Declared first so that it outlives the engine, whose listeners keep a reference to it.
  std::vector<std::string> log;
  engine::Engine engine;
  Listener* a = engine.CreateObject("a")->AddComponent<Listener>(log, "A");
  Listener* b = engine.CreateObject("b")->AddComponent<Listener>(log, "B");
  EventDispatcher* bus = EventDispatcher::Instance();
};

}  // namespace

TEST_F(BusFixture, InstanceIsCreatedOnceInTheActiveScene) {
  EXPECT_EQ(bus->gameObject().name(), "Singleton - EventDispatcher");
  EXPECT_EQ(EventDispatcher::Instance(), bus);
}

TEST_F(BusFixture, PostWithoutEntryDoesNothingAndCreatesNone) {
  PostEvent(a, EventID::LevelWin);
  EXPECT_FALSE(bus->HasEntry(EventID::LevelWin));
}

TEST_F(BusFixture, HandlersRunInRegistrationOrderWithThePayload) {
  RegisterListener(a, EventID::SetStatusBtToolBox, &Listener::OnBool);
  RegisterListener(b, EventID::SetStatusBtToolBox, &Listener::OnBool);
  PostEvent(a, EventID::SetStatusBtToolBox, true);
  EXPECT_EQ(log, (std::vector<std::string>{"A:true", "B:true"}));
}

TEST_F(BusFixture, DuplicateRegistrationsCountAndRemoveTakesOne) {
  RegisterListener(a, EventID::LevelWin, &Listener::OnWin);
  RegisterListener(a, EventID::LevelWin, &Listener::OnWin);
  PostEvent(a, EventID::LevelWin);
  EXPECT_EQ(log.size(), 2u);
  // Bind builds a new callback here and it still matches the registered one, so callbacks are
  // compared by owner and handler, not by identity.
  bus->RemoveListener(EventID::LevelWin, EventCallback::Bind(a, &Listener::OnWin));
  log.clear();
  PostEvent(a, EventID::LevelWin);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(BusFixture, RemoveMatchesOwnerAndHandlerAndTakesTheLatest) {
  RegisterListener(a, EventID::LevelWin, &Listener::OnWin);
  RegisterListener(b, EventID::LevelWin, &Listener::OnWin);
  RegisterListener(a, EventID::LevelWin, &Listener::OnWin);
  // Listener b is registered, but with OnWin. Both the owner and the handler have to match before
  // anything is removed.
  bus->RemoveListener(EventID::LevelWin, EventCallback::Bind(b, &Listener::Throws));  // other handler: no-op
  bus->RemoveListener(EventID::LevelWin, EventCallback::Bind(a, &Listener::OnWin));
  PostEvent(a, EventID::LevelWin);
  // The registrations were A, B, A. Taking the latest A leaves A, B; taking the first would have
  // left B, A.
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));
  bus->RemoveListener(EventID::LevelLose, EventCallback::Bind(a, &Listener::OnWin));  // no entry: no-op
  EXPECT_FALSE(bus->HasEntry(EventID::LevelLose));
}

TEST_F(BusFixture, EmptyEntryIsDeletedByThePostThatFindsIt) {
  RegisterListener(a, EventID::LevelWin, &Listener::OnWin);
  bus->RemoveListener(EventID::LevelWin, EventCallback::Bind(a, &Listener::OnWin));
  EXPECT_TRUE(bus->HasEntry(EventID::LevelWin)) << "removal keeps the empty entry";
  PostEvent(a, EventID::LevelWin);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(bus->HasEntry(EventID::LevelWin));
  RegisterListener(a, EventID::LevelWin, &Listener::OnWin);
  PostEvent(a, EventID::LevelWin);
  EXPECT_EQ(log, (std::vector<std::string>{"A"}));
}

TEST_F(BusFixture, ChangesDuringDeliveryApplyFromTheNextPost) {
  // This handler changes the list while it is being delivered: it adds B and removes the OnWin of
  // A, which is still waiting its turn.
  RegisterListener(a, EventID::UpDateCoin,
                   EventCallback::Make(a, "adds", [&](const std::any&) {
                     log.push_back("adder");
                     bus->RegisterListener(EventID::UpDateCoin, EventCallback::Bind(b, &Listener::OnWin));
                     bus->RemoveListener(EventID::UpDateCoin, EventCallback::Bind(a, &Listener::OnWin));
                   }));
  RegisterListener(a, EventID::UpDateCoin, &Listener::OnWin);
  PostEvent(a, EventID::UpDateCoin);
  // The first post keeps to the handlers it started with, so A still runs and B does not.
  EXPECT_EQ(log, (std::vector<std::string>{"adder", "A"}));
  log.clear();
  PostEvent(a, EventID::UpDateCoin);
  // Now B has taken A's place. The adder has also registered B once more during this post, which
  // would show only in a third one.
  EXPECT_EQ(log, (std::vector<std::string>{"adder", "B"}));
}

TEST_F(BusFixture, AFailingHandlerReachesThePosterAndSkipsTheRest) {
  RegisterListener(a, EventID::LevelWin, &Listener::Throws);
  RegisterListener(b, EventID::LevelWin, &Listener::OnWin);
  // The exception travels out of PostEvent to the caller. The second handler comes later in the
  // order and is never reached, so the log stays empty.
  EXPECT_THROW(PostEvent(a, EventID::LevelWin), std::runtime_error);
  EXPECT_TRUE(log.empty());
}

TEST_F(BusFixture, SecondBusDestroysItselfAndTheFirstKeepsItsRegistrations) {
  RegisterListener(a, EventID::LevelWin, &Listener::OnWin);
  // A Ref turns false once its object is destroyed, which a plain pointer could not show.
  engine::Ref<engine::GameObject> second(engine.CreateObject("second bus"));
  second->AddComponent<EventDispatcher>();
  engine.Step(0.01);
  EXPECT_FALSE(second);
  EXPECT_EQ(EventDispatcher::Instance(), bus);
  PostEvent(a, EventID::LevelWin);
  EXPECT_EQ(log, (std::vector<std::string>{"A"}));
}

TEST_F(BusFixture, SceneChangeTakesTheBusAndItsRegistrationsAlong) {
  engine.RegisterScene(1, "Home", nullptr);
  Listener* survivor = engine.CreateObject("survivor")->AddComponent<Listener>(log, "S");
  engine.DontDestroyOnLoad(&survivor->gameObject());
  RegisterListener(survivor, EventID::LevelWin, &Listener::OnWin);
  // The fixture's a, b and bus belong to the scene that ends here, so the rest of the test uses
  // only the survivor and asks for the bus again.
  engine.LoadScene(1);
  // Current reports that there is no bus, whereas Instance would create one. The post that follows
  // must cope with that.
  EXPECT_EQ(EventDispatcher::Current(), nullptr);
  PostEvent(survivor, EventID::LevelWin);
  EXPECT_TRUE(log.empty()) << "nobody registered in the new scene yet";
  EXPECT_EQ(EventDispatcher::Instance()->gameObject().scene(), &engine.activeScene());
  RegisterListener(survivor, EventID::LevelWin, &Listener::OnWin);
  PostEvent(survivor, EventID::LevelWin);
  EXPECT_EQ(log, (std::vector<std::string>{"S"}));
}

TEST_F(BusFixture, PlaceholderEventsWorkLikeAnyOther) {
  for (EventID id : {EventID::None, EventID::StatusGameRun, EventID::ShowPopupNewFeature, EventID::AppPause}) {
    RegisterListener(a, id, &Listener::OnWin);
    PostEvent(a, id);
  }
  // Four ids, each registered and posted once. If ids shared an entry, earlier handlers would run
  // again and the count would be higher.
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(BusFixture, HandlersOfDestroyedComponentsAreNotCalled) {
  RegisterListener(a, EventID::LevelWin, &Listener::OnWin);
  RegisterListener(b, EventID::LevelWin, &Listener::OnWin);
  engine.Destroy(&a->gameObject());
  // The destruction takes effect during the step. After it a no longer points to a live object, so
  // b does the posting. Nobody removed a's registration; the bus has to skip it by itself.
  engine.Step(0.01);
  PostEvent(b, EventID::LevelWin);
  EXPECT_EQ(log, (std::vector<std::string>{"B"}));
}
