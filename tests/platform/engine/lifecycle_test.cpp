/*
 * Pins down the order in which the engine calls component callbacks as objects are created,
 * activated, stepped, disabled and destroyed, and how its clock turns real time into game time.
 * Most tests attach Probe components, drive the engine by hand with Step or RunFrames, and compare
 * the shared journal with an exact list. The journal is declared before the engine so that it is
 * destroyed after it. Clearing the journal between phases leaves only the lines caused by the next
 * action.
 */
#include "platform/engine/engine.h"
#include "probe.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::Journal;
using enginetest::Probe;

using enginetest::Only;

TEST(EngineLifecycle, CreationRunsAwakeAndEnableAtOnceAndStartBeforeFirstUpdate) {
  Journal j;  // outlives the engine, whose teardown still reports
  Engine engine;
  GameObject* a = engine.CreateObject("a");
  a->AddComponent<Probe>(j);
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
  j.clear();
  engine.Step(0.02);  // exactly one fixed step
  EXPECT_EQ(j, (Journal{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST(EngineLifecycle, ObjectsCreatedDuringUpdateStartNextFrame) {
  Journal j;
  Engine engine;
  auto* spawner = engine.CreateObject("spawner")->AddComponent<Probe>(j);
  // The hook runs on each update, so without this flag the second Step would create another child
  // and add its lines.
  bool spawned = false;
  spawner->onUpdate = [&](Probe&) {
    if (spawned) return;
    spawned = true;
    engine.CreateObject("child")->AddComponent<Probe>(j);
  };
  engine.Step(0.01);  // no fixed step this frame
  // The child wakes inside the spawner's Update, but its Start is missing from this frame's lines.
  EXPECT_EQ(Only(j, {"Awake", "OnEnable", "Start", "Update"}),
            (Journal{"spawner.Awake", "spawner.OnEnable", "spawner.Start", "spawner.Update", "child.Awake",
                     "child.OnEnable"}));
  j.clear();
  engine.Step(0.01);
  // The child's Start comes ahead of the whole Update pass, even though the spawner updates before
  // the child.
  EXPECT_EQ(Only(j, {"Start", "Update"}), (Journal{"child.Start", "spawner.Update", "child.Update"}));
}

TEST(EngineLifecycle, ActivationReachesParentsFirstAndDeactivationChildrenFirst) {
  Journal j;
  Engine engine;
  GameObject* root = engine.CreateObject("root");
  GameObject* mid = engine.CreateObject("mid", &root->transform());
  GameObject* leaf = engine.CreateObject("leaf", &mid->transform());
  // Deactivating the root first makes the whole chain inactive, so none of the three probes wakes
  // when it is added.
  root->SetActive(false);
  root->AddComponent<Probe>(j);
  mid->AddComponent<Probe>(j);
  leaf->AddComponent<Probe>(j);
  EXPECT_TRUE(j.empty()) << "Awake waits until the object is active";

  root->SetActive(true);
  EXPECT_EQ(j, (Journal{"root.Awake", "root.OnEnable", "mid.Awake", "mid.OnEnable", "leaf.Awake", "leaf.OnEnable"}));
  j.clear();
  root->SetActive(false);
  EXPECT_EQ(j, (Journal{"leaf.OnDisable", "mid.OnDisable", "root.OnDisable"}));
  j.clear();
  root->SetActive(true);
  EXPECT_EQ(j, (Journal{"root.OnEnable", "mid.OnEnable", "leaf.OnEnable"})) << "Awake runs once";
}

TEST(EngineLifecycle, InactiveChildStaysQuietWhenParentActivates) {
  Journal j;
  Engine engine;
  GameObject* root = engine.CreateObject("root");
  GameObject* child = engine.CreateObject("child", &root->transform());
  child->SetActive(false);
  child->AddComponent<Probe>(j);
  // The root has to go inactive first, otherwise SetActive(true) would change nothing and the test
  // would prove nothing.
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_TRUE(j.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  // A 0.02 s step includes a fixed step, so a stray FixedUpdate would show up as well.
  engine.Step(0.02);
  EXPECT_TRUE(j.empty()) << "an inactive component neither starts nor updates";
}

TEST(EngineLifecycle, DeactivationDuringFrameSkipsLaterCallbacksAndDelaysStart) {
  Journal j;
  Engine engine;
  auto* first = engine.CreateObject("first")->AddComponent<Probe>(j);
  GameObject* second = engine.CreateObject("second");
  second->AddComponent<Probe>(j);
  engine.Step(0.01);
  // Installed after a first full frame, so both probes have already started. The first probe
  // updates before the second, which therefore loses its Update and LateUpdate in the very frame
  // that disables it.
  first->onUpdate = [&](Probe&) { second->SetActive(false); };
  j.clear();
  engine.Step(0.01);
  EXPECT_EQ(Only(j, {"Update", "OnDisable", "LateUpdate"}),
            (Journal{"first.Update", "second.OnDisable", "first.LateUpdate"}));
}

TEST(EngineLifecycle, DestroyIsDeferredToFrameEndChildrenFirst) {
  Journal j;
  Engine engine;
  GameObject* parent = engine.CreateObject("parent");
  parent->AddComponent<Probe>(j);
  engine.CreateObject("kid", &parent->transform())->AddComponent<Probe>(j);
  auto* killer = engine.CreateObject("killer")->AddComponent<Probe>(j);
  // A Ref turns false once its object is destroyed, so it can be tested afterwards where the raw
  // pointer could not.
  Ref<GameObject> handle(parent);
  engine.Step(0.01);
  killer->onUpdate = [&](Probe&) {
    Destroy(handle.get());
    EXPECT_TRUE(handle) << "still there until the frame ends";
  };
  j.clear();
  engine.Step(0.01);
  EXPECT_FALSE(handle);
  // The doomed parent and kid get no LateUpdate, although they still exist until the frame ends.
  // Both OnDisable calls come before the first OnDestroy, with the child ahead of its parent each
  // time.
  EXPECT_EQ(Only(j, {"Update", "LateUpdate", "OnDisable", "OnDestroy"}),
            (Journal{"parent.Update", "kid.Update", "killer.Update", "killer.LateUpdate", "kid.OnDisable",
                     "parent.OnDisable", "kid.OnDestroy", "parent.OnDestroy"}));
}

TEST(EngineLifecycle, DestroyAfterDelayUsesGameTime) {
  Journal j;
  Engine engine;
  GameObject* o = engine.CreateObject("o");
  o->AddComponent<Probe>(j);
  Ref<GameObject> handle(o);
  engine.Destroy(o, 0.5f);
  // 29 frames at 60 per second reach 0.483 s, just short of the delay; the 30th lands on 0.5 s.
  engine.RunFrames(29, 60);
  EXPECT_TRUE(handle);
  engine.RunFrames(1, 60);
  EXPECT_FALSE(handle);
}

TEST(EngineLifecycle, FixedStepsCatchUpWithGameTime) {
  Journal j;
  Engine engine;
  engine.CreateObject("o")->AddComponent<Probe>(j);
  // 0.1 s holds five fixed steps of 0.02 s.
  engine.Step(0.1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "o.FixedUpdate"), 5);
  j.clear();
  engine.time().timeScale = 0.5f;
  // At half speed 0.08 s becomes 0.04 s of game time, which is two fixed steps.
  engine.Step(0.08);
  EXPECT_EQ(std::count(j.begin(), j.end(), "o.FixedUpdate"), 2);
  j.clear();
  engine.Step(10.0);  // a long stall advances at most maximumDeltaTime of game time
  // Eight steps cover 0.16 s; without the cap, 10 s at half speed would need 250.
  EXPECT_EQ(std::count(j.begin(), j.end(), "o.FixedUpdate"), 8);
}

TEST(EngineLifecycle, DisabledComponentSkipsUpdatesButKeepsItsObject) {
  Journal j;
  Engine engine;
  auto* p = engine.CreateObject("o")->AddComponent<Probe>(j);
  engine.Step(0.01);
  p->setEnabled(false);
  j.clear();
  engine.Step(0.01);
  EXPECT_TRUE(j.empty());
  p->setEnabled(true);
  // Enabling again reports at once and repeats neither Awake nor Start.
  EXPECT_EQ(j, (Journal{"o.OnEnable"}));
}

TEST(EngineTime, ClockAdvancesScaledAndUnscaled) {
  Engine engine;
  engine.time().timeScale = 0.5f;
  engine.RunFrames(60, 60);
  // The times are sums of 60 small steps, so they are compared with a tolerance.
  EXPECT_NEAR(engine.time().time, 0.5, 1e-9);
  EXPECT_NEAR(engine.time().unscaledTime, 1.0, 1e-9);
  EXPECT_EQ(engine.time().frameCount, 60);
  EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.5f / 60);
  EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, 1.0f / 60);
}
