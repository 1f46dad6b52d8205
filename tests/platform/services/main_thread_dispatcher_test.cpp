/*
 * Checks a per-engine queue that runs posted actions while the engine steps its frames. Immediate
 * actions run in posting order at the next frame, delayed ones at the first frame at or after
 * their time, and posts may come from another thread. The tests record what ran in vectors and
 * compare them after each step.
 */
#include "platform/services/main_thread_dispatcher.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/engine/engine.h"

namespace {

TEST(MainThreadDispatcher, RunsQueuedActionsInOrderAtTheNextFrameAndDefersWhatTheyQueue) {
  std::vector<int> ran;
  engine::Engine engine;
  auto& dispatcher = engine::MainThreadDispatcher::Of(engine);
  EXPECT_EQ(&dispatcher, &engine::MainThreadDispatcher::Of(engine));
  dispatcher.Enqueue([&] { ran.push_back(1); });
  dispatcher.Enqueue([&] {
    ran.push_back(2);
    // Queued while the queue is being run, so it waits one more frame; an action that requeues
    // itself therefore cannot hold up a frame forever.
    dispatcher.Enqueue([&] { ran.push_back(3); });
  });
  EXPECT_TRUE(ran.empty());
  engine.Step(1.0 / 60);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  engine.Step(1.0 / 60);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadDispatcher, DelayedActionsRunAtTheFirstFrameAtOrAfterTheirTimeInTimeOrder) {
  std::vector<int> ran;
  engine::Engine engine;
  auto& dispatcher = engine::MainThreadDispatcher::Of(engine);
  // Posted out of time order on purpose. The two actions due at 0.5 s must keep their posting
  // order, 2 before 3.
  dispatcher.EnqueueAfter(0.5, [&] { ran.push_back(2); });
  dispatcher.EnqueueAfter(0.25, [&] { ran.push_back(1); });
  dispatcher.EnqueueAfter(0.5, [&] { ran.push_back(3); });
  engine.time().timeScale = 0;  // real seconds count, not game seconds
  // The running totals are 0.2, 0.3 and 0.5 s: before the first due time, past it, and at the
  // second.
  engine.RunSeconds(0.2, 10);
  EXPECT_TRUE(ran.empty());
  engine.RunSeconds(0.1, 10);
  EXPECT_EQ(ran, (std::vector<int>{1}));
  engine.RunSeconds(0.2, 10);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadDispatcher, ActionsPostedFromAnotherThreadRunOnTheMainThread) {
  constexpr int kPosts = 1000;
  std::vector<int> ran;
  // Both vectors need no lock because only the actions touch them, and those run on the thread
  // that steps the engine.
  std::vector<std::thread::id> threads;
  engine::Engine engine;
  auto& dispatcher = engine::MainThreadDispatcher::Of(engine);
  std::thread poster([&] {
    for (int i = 0; i < kPosts; ++i)
      dispatcher.Enqueue([&, i] {
        ran.push_back(i);
        threads.push_back(std::this_thread::get_id());
      });
  });
  while (ran.size() < kPosts) engine.Step(1.0 / 60);  // frames drain while the other thread posts
  // The loop above ends once all 1000 actions have run. The extra frame after the join would
  // expose an action that ran twice.
  poster.join();
  engine.Step(1.0 / 60);
  ASSERT_EQ(ran.size(), static_cast<std::size_t>(kPosts));
  for (int i = 0; i < kPosts; ++i) ASSERT_EQ(ran[i], i);
  for (const auto& id : threads) ASSERT_EQ(id, std::this_thread::get_id());
  EXPECT_EQ(dispatcher.pendingCount(), 0u);
}

}  // namespace
