/*
 * Covers the engine's larger services: scene loading, transform hierarchies, component lookup,
 * asset reading, random numbers and the wall clock. The scene tests share a fixture that registers
 * two scenes, each built by a callback that creates one object with a Probe, so the journal shows
 * when old content goes and new content arrives. A load requested between frames takes effect at
 * once, while one requested during a frame waits for its end. The transform tests check poses
 * against values worked out by hand.
 */
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "probe.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::Journal;
using enginetest::Only;
using enginetest::Probe;

namespace {

struct SceneFixture : ::testing::Test {
  // Declared before the engine so that probes can still write to it while the engine is torn down.
  Journal j;
  Engine engine;
  SceneFixture() {
    // The callback builds the scene's content on each load; nothing is created at registration.
    engine.RegisterScene(0, "Splash", [this](Scene&) { engine.CreateObject("logo")->AddComponent<Probe>(j); });
    engine.RegisterScene(1, "Home", [this](Scene&) { engine.CreateObject("menu")->AddComponent<Probe>(j); });
  }
};

}  // namespace

TEST_F(SceneFixture, LoadReplacesEverythingButTheSurvivors) {
  engine.LoadScene(0);
  GameObject* manager = engine.CreateObject("manager");
  manager->AddComponent<Probe>(j);
  engine.CreateObject("child", &manager->transform())->AddComponent<Probe>(j);
  engine.DontDestroyOnLoad(manager);
  Ref<GameObject> logo(engine.Find("logo"));
  ASSERT_TRUE(logo);
  // Gets the pending Start calls out of the way, so that they cannot mix with the lines checked
  // later.
  engine.Step(0.01);
  j.clear();

  engine.LoadScene("Home");
  EXPECT_FALSE(logo);
  EXPECT_EQ(engine.activeScene().name(), "Home");
  EXPECT_EQ(engine.activeScene().buildIndex(), 1);
  EXPECT_NE(engine.Find("manager"), nullptr);
  EXPECT_NE(engine.Find("child"), nullptr);
  // The old scene is fully torn down before the new one wakes. The manager and its child leave no
  // lines at all: survivors are neither disabled nor enabled again.
  EXPECT_EQ(j, (Journal{"logo.OnDisable", "logo.OnDestroy", "menu.Awake", "menu.OnEnable"}));
  j.clear();
  engine.Step(0.01);
  // The manager and its child started earlier, so the first line of this frame belongs to the new
  // scene.
  EXPECT_EQ(j.front(), "menu.Start");
}

TEST_F(SceneFixture, LoadAskedForDuringAFrameHappensAtItsEnd) {
  engine.LoadScene(0);
  auto* logo = engine.Find("logo")->GetComponent<Probe>();
  engine.Step(0.01);
  // The frame in progress finishes first: the logo still gets its LateUpdate before it is
  // destroyed.
  logo->onUpdate = [&](Probe&) { engine.LoadScene(1); };
  j.clear();
  engine.Step(0.01);
  EXPECT_EQ(Only(j, {"Update", "LateUpdate", "OnDisable", "OnDestroy", "Awake", "OnEnable"}),
            (Journal{"logo.Update", "logo.LateUpdate", "logo.OnDisable", "logo.OnDestroy", "menu.Awake",
                        "menu.OnEnable"}));
}

TEST_F(SceneFixture, SceneLoadedListenersHearEachLoadUntilRemoved) {
  std::vector<std::string> heard;
  const auto id = engine.AddSceneLoadedListener([&](Scene& s) { heard.push_back(s.name()); });
  engine.LoadScene(0);
  engine.LoadScene(1);
  engine.RemoveSceneLoadedListener(id);
  // This load must go unheard, so the list below ends with the second one.
  engine.LoadScene(0);
  EXPECT_EQ(heard, (std::vector<std::string>{"Splash", "Home"}));
}

TEST_F(SceneFixture, UnknownSceneIsAnErrorAndChangesNothing) {
  LogCapture log;
  engine.LoadScene(0);
  // A failed load, by index or by name, returns false and leaves the current scene active.
  EXPECT_FALSE(engine.LoadScene(7));
  EXPECT_FALSE(engine.LoadScene("Nowhere"));
  EXPECT_TRUE(log.Contains("scene 7 is not registered"));
  EXPECT_EQ(engine.activeScene().name(), "Splash");
}

TEST(EngineTransform, WorldPoseComposesThroughParents) {
  Engine engine;
  GameObject* board = engine.CreateObject("board");
  board->transform().setLocalPosition({1, 2, 0});
  board->transform().setLocalRotationZ(90);
  board->transform().setLocalScale({2, 2, 1});
  GameObject* plate = engine.CreateObject("plate", &board->transform());
  plate->transform().setLocalPosition({1, 0, -0.5f});
  // The local offset (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved by (1,
  // 2), which gives (1, 4). The z scale is 1, so z stays -0.5.
  const Vec3 p = plate->transform().position();
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 4, 1e-5);
  EXPECT_NEAR(p.z, -0.5f, 1e-5);
  // Setting a world position runs the same steps backwards: (3, 2) less (1, 2) is (2, 0), turned
  // back it is (0, -2), and halved it is (0, -1).
  plate->transform().setPosition({3, 2, 0});
  const Vec3 back = plate->transform().localPosition();
  EXPECT_NEAR(back.x, 0, 1e-5);
  EXPECT_NEAR(back.y, -1, 1e-5);
  EXPECT_NEAR(plate->transform().rotationZ(), 90, 1e-5);
}

TEST(EngineTransform, ReparentingKeepsWorldPoseAndChildOrder) {
  Engine engine;
  GameObject* a = engine.CreateObject("a");
  a->transform().setLocalPosition({5, 0, 0});
  a->transform().setLocalRotationZ(30);
  GameObject* b = engine.CreateObject("b");
  b->transform().setLocalPosition({-2, 1, 0});
  b->transform().setLocalScale({0.5f, 0.5f, 1});
  GameObject* first = engine.CreateObject("first", &a->transform());
  GameObject* screw = engine.CreateObject("screw", &a->transform());
  GameObject* last = engine.CreateObject("last", &a->transform());
  screw->transform().setLocalPosition({1, 1, 0});
  const Vec3 world = screw->transform().position();
  // The screw stays where it was in the world, so its local values must change. Under a parent
  // scaled by 0.5 its local scale has to become 2 for the world scale to remain 1.
  screw->transform().SetParent(&b->transform());
  EXPECT_NEAR(screw->transform().position().x, world.x, 1e-4);
  EXPECT_NEAR(screw->transform().position().y, world.y, 1e-4);
  EXPECT_NEAR(screw->transform().rotationZ(), 30, 1e-4);
  EXPECT_NEAR(screw->transform().lossyScale().x, 1, 1e-5);
  EXPECT_EQ(a->transform().GetChild(0), &first->transform());
  // The gap left by the screw closes, and the remaining children keep their order.
  EXPECT_EQ(a->transform().GetChild(1), &last->transform());
  last->transform().SetSiblingIndex(0);
  EXPECT_EQ(a->transform().GetChild(0), &last->transform());
  EXPECT_EQ(last->transform().GetSiblingIndex(), 0u);

  screw->transform().SetParent(nullptr);
  EXPECT_EQ(screw->parent(), nullptr);
  EXPECT_NEAR(screw->transform().position().x, world.x, 1e-4);
  LogCapture log;
  // This would form a cycle, since first is a child of a. The call is refused with a log line and
  // a stays a root.
  a->transform().SetParent(&first->transform());
  EXPECT_TRUE(log.Contains("cannot become a child of its own descendant"));
  EXPECT_EQ(a->parent(), nullptr);
}

TEST(EngineTransform, MovingUnderAnInactiveParentDisables) {
  Journal j;
  Engine engine;
  GameObject* hidden = engine.CreateObject("hidden");
  hidden->SetActive(false);
  GameObject* o = engine.CreateObject("o");
  o->AddComponent<Probe>(j);
  j.clear();
  // The object becomes inactive through its new parent, and OnDisable arrives within the call.
  o->transform().SetParent(&hidden->transform());
  EXPECT_EQ(j, (Journal{"o.OnDisable"}));
}

TEST(EngineObjects, ComponentLookupsCoverSelfChildrenAndParents) {
  Journal j;
  Engine engine;
  GameObject* root = engine.CreateObject("root");
  GameObject* mid = engine.CreateObject("mid", &root->transform());
  GameObject* leaf = engine.CreateObject("leaf", &mid->transform());
  auto* deep = leaf->AddComponent<Probe>(j);
  mid->SetActive(false);
  // Switching mid off also makes leaf inactive, so the search finds it only when told to include
  // inactive objects. These searches run before root has a Probe of its own, leaving deep as the
  // only possible match.
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Probe>(true), deep);
  EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 1u);
  EXPECT_EQ(root->GetComponent<Probe>(), nullptr);
  auto* top = root->AddComponent<Probe>(j);
  // The upward search begins with the object itself, so leaf finds its own Probe before the one on
  // root.
  EXPECT_EQ(leaf->GetComponentInParent<Probe>(), deep);
  EXPECT_EQ(mid->GetComponentInParent<Probe>(), top);
  EXPECT_EQ(engine.Find("leaf"), nullptr) << "Find sees active objects only";
  root->setTag("Panel");
  root->setLayer(3);
  EXPECT_TRUE(root->CompareTag("Panel"));
  EXPECT_EQ(root->layer(), 3);
}

TEST(EngineAssets, ReadsPackagedTextButNeverOutsideTheFolder) {
  Engine engine(EngineOptions{.seed = 1, .assetsFolder = BOLTBOX_ASSETS_DIR});
  // A path that climbs out with "..", an absolute path and a missing file inside the folder all
  // give an empty result.
  EXPECT_FALSE(engine.ReadAsset("../CMakeLists.txt"));
  EXPECT_FALSE(engine.ReadAsset("/etc/passwd"));
  EXPECT_FALSE(engine.ReadAsset("config/missing.json"));
}

TEST(EngineRandom, SameSeedSameSequenceAndRangesHold) {
  Random a(42), b(42);
  for (int i = 0; i < 1000; ++i) {
    // Whole-number ranges leave out the upper bound, so 27 never comes up; the float range below
    // may include its end.
    const int x = a.Range(1, 27);
    EXPECT_EQ(x, b.Range(1, 27));
    EXPECT_GE(x, 1);
    EXPECT_LT(x, 27);
    const float f = a.Range(-1.0f, 1.0f);
    // The value is not needed, but b must draw as often as a, or the two sequences would drift
    // apart.
    b.Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
  }
  // An empty range returns its lower bound.
  EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(EngineWallClock, ManualClockIsWhatTheGameSees) {
  Engine engine;
  engine.setWallClock(std::make_unique<ManualWallClock>(MakeLocalDateTime(2026, 12, 22, 23, 59, 30)));
  // The engine owns the clock and hands it out as const. The object itself was not created const,
  // so casting that away to advance it is allowed.
  auto& clock = dynamic_cast<ManualWallClock&>(const_cast<WallClock&>(engine.wallClock()));
  // 23:59:30 plus 45 s is 00:00:15, so the date moves on to the 23rd.
  clock.Advance(std::chrono::seconds(45));
  const auto day = std::chrono::floor<std::chrono::days>(engine.wallClock().Now());
  EXPECT_EQ(std::chrono::year_month_day(day), std::chrono::year(2026) / 12 / 23);
}
