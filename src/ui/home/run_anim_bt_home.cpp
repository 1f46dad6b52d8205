#include "ui/home/run_anim_bt_home.h"

#include <exception>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace boltbox {
namespace {

constexpr const char* kRunAnim = "RunAnim";

}  // namespace

void RunAnimBtHome::Awake() {
  if (!anim) anim = gameObject().GetComponent<engine::anim::SkeletonAnimation>();
}

void RunAnimBtHome::Start() { Invoke(kRunAnim, engine().random().Range(kFirstMin, kFirstMax), [this] { RunAnim(); }); }

void RunAnimBtHome::RunAnim() {
  try {
    if (anim) anim->SetAnimation(0, nameAnim, false);
  } catch (const std::exception&) {
    // An idle flourish that cannot play is not worth stopping the screen for.
  }
  Invoke(kRunAnim, engine().random().Range(kAgainMin, kAgainMax), [this] { RunAnim(); });
}

}  // namespace boltbox
