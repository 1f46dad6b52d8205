// Chains between a free screw and a locked screw, and the lock graphic on the locked screw.
#include <gtest/gtest.h>

#include "game/board/chain.h"
#include "game/board/chain_expression.h"
#include "game/board/part_chain.h"
#include "game/board/obstacles_fixture.h"
#include "game/board/rope.h"
#include "platform/physics/hinge_joint2d.h"

namespace boltbox::obstacles_test {
namespace {

// Links are built between screws that already exist, and the tests do this before activation, so
// that the locked screw finds its chains when its delayed start runs.
class ObstacleChainTest : public ObstacleBoard {
 protected:
  // The free screw comes first and the locked one second. The chain data names both by their
  // object names, and the free screw's name is what the `chain_break` event later reports.
  Chain* Link(Screw& extra, Screw& main, TypeLength length = TypeLength::mt_6) {
    return BuildChain(*board, LevelChain{extra.gameObject().name(), main.gameObject().name(), length}, extra, main);
  }
  // Past the locked screw's delayed start, when it takes its lock.
  void ActivateAndLock() {
    Activate();
    engine.RunSeconds(0.2);
  }
};

TEST_F(ObstacleChainTest, ChainHangsBetweenItsScrewsAndLocksTheMainOne) {
  Screw* extra = AddScrew("free", {-2, 0, 0}, 2);
  Screw* main = AddScrew("locked", {2, 1, 0}, 1);
  Chain* chain = Link(*extra, *main, TypeLength::mt_8);
  Activate();
  EXPECT_TRUE(main->isReady) << "the lock takes hold 0.15 s after the start";
  engine.RunSeconds(0.2);
  EXPECT_FALSE(main->isReady);
  EXPECT_TRUE(extra->isReady);

  EXPECT_EQ(extra->chainConnect.get(), chain);
  ASSERT_TRUE(chain->startPiece && chain->endPiece);
  EXPECT_EQ(chain->startPiece->parent(), &extra->gameObject());
  EXPECT_EQ(chain->endPiece->parent(), &main->gameObject());
  EXPECT_EQ(chain->chainExpression.get(), main->chainExpression.get());
  EXPECT_EQ(main->countChainConnect, 1);
  // In milliseconds: the same 0.22 s that the delay test below expects for an mt_8 chain.
  EXPECT_EQ(chain->timeDelayBreak, 220);
  // Links ride behind the free screw.
  for (auto* r : chain->gameObject().GetComponentsInChildren<engine::Renderer>(true)) {
    EXPECT_EQ(r->sortingLayerName(), "Layer2");
    EXPECT_EQ(r->sortingOrder(), 9);
  }
  // The links span the gap and stay joined while intact.
  engine.RunSeconds(1);
  // The end pieces are parented to the screws while the chain is intact, so this search under the
  // chain object does not reach them and counts the links alone.
  const auto hinges = chain->gameObject().GetComponentsInChildren<engine::HingeJoint2D>();
  EXPECT_EQ(hinges.size(), 8u);  // the eight links of an mt_8 chain
  for (auto* hinge : hinges) EXPECT_TRUE(hinge->connected());
}

// Each parameter pairs a chain length with the seconds between the break call and the unlocking.
class ObstacleChainDelayTest : public ObstacleChainTest,
                               public ::testing::WithParamInterface<std::pair<TypeLength, double>> {};

TEST_P(ObstacleChainDelayTest, BreakWaitsTheLengthDelay) {
  const auto [length, delay] = GetParam();
  Screw* extra = AddScrew("free", {-2, 0, 0});
  Screw* main = AddScrew("locked", {2, 0, 0});
  Link(*extra, *main, length);
  ActivateAndLock();

  extra->chainConnect->BreakPiece();
  // Stepped at 1000 frames per second because the window around the delay is 0.02 s wide, too
  // narrow for 60 frames per second to resolve well. For mt_8 the checks fall at 0.21 s and 0.23
  // s.
  engine.RunSeconds(delay - 0.01, 1000);
  EXPECT_FALSE(main->isReady);
  EXPECT_TRUE(Events("chain_break").empty());
  engine.RunSeconds(0.02, 1000);
  EXPECT_TRUE(main->isReady);
  ASSERT_EQ(Events("chain_break").size(), 1u);
  EXPECT_EQ(Events("chain_break")[0].fields["screw"], "free");
}

INSTANTIATE_TEST_SUITE_P(Lengths, ObstacleChainDelayTest,
                         ::testing::Values(std::pair{TypeLength::mt_6, 0.11}, std::pair{TypeLength::mt_8, 0.22},
                                           std::pair{TypeLength::mt_10, 0.33}));

TEST_F(ObstacleChainTest, BrokenChainFallsApartAndIsRemoved) {
  Screw* extra = AddScrew("free", {-2, 0, 0});
  Screw* main = AddScrew("locked", {2, 0, 0});
  Chain* chainPtr = Link(*extra, *main);
  // The reference turns false once the chain is destroyed, which the last check relies on; the raw
  // pointer would dangle by then.
  const engine::Ref<Chain> chain(chainPtr);
  ActivateAndLock();
  chain->BreakPiece();
  engine.RunSeconds(0.12);
  ASSERT_TRUE(chain);
  EXPECT_EQ(chain->startPiece->parent(), &chain->gameObject());
  EXPECT_EQ(chain->endPiece->parent(), &chain->gameObject());
  auto* startBody = chain->startPiece->GetComponent<engine::Rigidbody2D>();
  auto* endBody = chain->endPiece->GetComponent<engine::Rigidbody2D>();
  EXPECT_EQ(startBody->bodyType(), engine::RigidbodyType2D::Dynamic);
  EXPECT_EQ(endBody->bodyType(), engine::RigidbodyType2D::Dynamic);
  EXPECT_FALSE(chain->startPiece->GetComponent<engine::HingeJoint2D>()->enabled());
  const auto links = chain->gameObject().GetComponentsInChildren<engine::HingeJoint2D>(true);
  for (auto* hinge : links) {
    // The break has moved the start piece back under the chain, so the search now finds its hinge
    // too. That hinge is switched off at the push, ahead of the others.
    if (&hinge->gameObject() == chain->startPiece.get()) continue;
    EXPECT_TRUE(hinge->enabled()) << "links hold for 0.1 s after the push";
  }

  engine.RunSeconds(0.12);
  // `links` holds raw pointers, so this has to run before the chain is removed.
  for (auto* hinge : links) EXPECT_FALSE(hinge->enabled());
  EXPECT_GT(startBody->velocity().x, 0);  // the pieces are thrown apart
  EXPECT_LT(endBody->velocity().x, 0);
  EXPECT_TRUE(extra->gameObject().children().size() == 2u) << "the free screw keeps only its own parts";

  engine.RunSeconds(1.8);
  ASSERT_TRUE(chain) << "removed 2 s after the push";
  engine.RunSeconds(0.1);
  EXPECT_FALSE(chain);
}

// The graphic holds a fixed number of parts but shows one per chain, and each break drops one. The
// screw is freed when the last shown part goes, here 0.33 s after the mt_10 chain is broken.
TEST_F(ObstacleChainTest, TwoChainsLockUntilBothFreeScrewsLeave) {
  Screw* first = AddScrew("a", {-2, 0, 0});
  Screw* second = AddScrew("b", {-2, 2, 0});
  Screw* main = AddScrew("locked", {2, 0, 0});
  Chain* one = Link(*first, *main);
  Chain* two = Link(*second, *main, TypeLength::mt_10);
  ActivateAndLock();
  ChainExpression* lock = main->chainExpression.get();
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(lock->maxChain, 2);
  ASSERT_EQ(lock->partChain.size(), static_cast<std::size_t>(ChainExpression::kParts));
  EXPECT_TRUE(lock->partChain[1]->gameObject().activeSelf());
  EXPECT_FALSE(lock->partChain[2]->gameObject().activeSelf()) << "one part per chain";

  // Taken before the break, since the part is detached from the graphic when it drops and its
  // later state is checked through this reference.
  const engine::Ref<PartChain> dropped = lock->partChain[0];
  one->BreakPiece();
  engine.RunSeconds(0.5);
  EXPECT_FALSE(main->isReady);
  EXPECT_TRUE(dropped->isBroken);
  EXPECT_EQ(dropped->gameObject().parent(), nullptr) << "a dropped part leaves the graphic";
  EXPECT_TRUE(lock->gameObject().activeSelf());

  two->BreakPiece();
  engine.RunSeconds(0.32);
  EXPECT_FALSE(main->isReady);
  engine.RunSeconds(0.02);
  EXPECT_TRUE(main->isReady);
  EXPECT_FALSE(lock->gameObject().activeSelf());
  EXPECT_EQ(lock->countBreak, 2);

  engine.RunSeconds(3);
  // The part is hidden rather than destroyed, so the reference must still hold.
  ASSERT_TRUE(dropped);
  EXPECT_FALSE(dropped->gameObject().activeSelf()) << "hidden 3 s after it dropped";
}

// Unlocking follows the parts, not the chains: `maxChain` and `countChainConnect` go up to kParts
// + 1, but the screw is free after kParts breaks. Breaking the leftover chain then leaves
// `countBreak` at kParts.
TEST_F(ObstacleChainTest, MoreChainsThanPartsFreeTheScrewWhenThePartsRunOut) {
  constexpr int kChains = ChainExpression::kParts + 1;
  Screw* main = AddScrew("locked", {2, 0, 0});
  std::vector<Chain*> chains;
  for (int i = 0; i < kChains; ++i)
    chains.push_back(Link(*AddScrew("free" + std::to_string(i), {-2, 1.0f * i, 0}), *main));
  ActivateAndLock();
  ChainExpression* lock = main->chainExpression.get();
  EXPECT_EQ(lock->maxChain, kChains);
  EXPECT_EQ(main->countChainConnect, kChains);

  for (int i = 0; i < ChainExpression::kParts; ++i) {
    EXPECT_FALSE(main->isReady) << "after " << i << " breaks";
    chains[i]->BreakPiece();
    // Longer than the 0.11 s delay of an mt_6 chain, so each break has taken effect before the
    // next round checks the lock.
    engine.RunSeconds(0.2);
  }
  EXPECT_TRUE(main->isReady) << "every part is gone though one chain is intact";
  EXPECT_FALSE(lock->gameObject().activeSelf());

  chains.back()->BreakPiece();
  engine.RunSeconds(0.2);
  EXPECT_TRUE(main->isReady);
  EXPECT_EQ(lock->countBreak, ChainExpression::kParts);
}

// Within a part the sorting order falls from one link to the next, 12 then 11, and the layer
// follows the locked screw, so layer 5 gives "Layer5".
TEST_F(ObstacleChainTest, LockPartsDrawAboveTheLockedScrewWithTheFirstLinkOnTop) {
  Screw* main = AddScrew("locked", {2, 0, 0}, 5);
  Link(*AddScrew("free", {-2, 0, 0}), *main);
  ActivateAndLock();
  PartChain* part = main->chainExpression->partChain[0].get();
  ASSERT_GE(part->chains.size(), 2u);
  EXPECT_EQ(part->chains[0]->GetComponent<engine::Renderer>()->sortingOrder(), 12);
  EXPECT_EQ(part->chains[1]->GetComponent<engine::Renderer>()->sortingOrder(), 11);
  EXPECT_EQ(part->chains[1]->GetComponent<engine::Renderer>()->sortingLayerName(), "Layer5");
}

// The free screw is also roped to a partner that sits under a cover, so its move to the slot ends
// in a spring back. Setting off must not break the chain, because the screw returns to its place
// and the lock has to hold.
TEST_F(ObstacleChainTest, FreeScrewSpringingBackKeepsItsChain) {
  Screw* extra = AddScrew("free", {-2, 0, 0});
  Screw* partner = AddScrew("partner", {-2, -2, 0});
  Screw* main = AddScrew("locked", {2, 0, 0});
  Chain* chain = Link(*extra, *main);
  BuildRope(*board, LevelRope{"free", "partner"}, *extra, *partner);
  AddCover({-2, -2});
  SlotScrew* slot = AddSlot({-2, 6, 0});
  ActivateAndLock();

  extra->SetNewPos(slot, 0.2f, false, nullptr, nullptr);
  // Well past the 0.11 s break delay, so a break started by the move would have shown up by now.
  // The single `rope_spring_back` event confirms that the screw did set off and return.
  engine.RunSeconds(1.5);
  EXPECT_FALSE(extra->chainBreaked);
  EXPECT_FALSE(main->isReady);
  EXPECT_EQ(chain->startPiece->parent(), &extra->gameObject());
  EXPECT_TRUE(Events("chain_break").empty());
  EXPECT_EQ(Events("rope_spring_back").size(), 1u);
}

}  // namespace
}  // namespace boltbox::obstacles_test
