/*
 * Carries out a script's steps one at a time against the driven game and writes expectations,
 * failures and screenshots to the happening log. Run marks where the step's log entries begin,
 * lets Dispatch choose the action by verb, then turns the returned outcome into a log entry. The
 * marks are plain positions in the log, and Until relies on them to decide how far back it may
 * look, so each step has to go through Run, in script order.
 */
#include "app/drive/step_runner.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "app/drive/button_tap.h"
#include "app/drive/drive_script.h"
#include "app/drive/driven_game.h"
#include "app/drive/frames.h"
#include "app/drive/happening_log.h"
#include "app/drive/level_steps.h"
#include "platform/engine/engine.h"
#include "platform/render/render_system.h"
#include "platform/render/rgba_image.h"
#include "platform/render/sdl_render_backend.h"

namespace boltbox::drive {
namespace {

std::string Seconds(double seconds) {
  std::string text = std::to_string(seconds);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

StepOutcome StepRunner::Run(const Step& step) {
  // Both marks move before the step is dispatched, so that during an `until` previousStepStart_ is
  // the log size at which the step before it began.
  previousStepStart_ = stepStart_;
  stepStart_ = log_.size();
  StepOutcome outcome = Dispatch(step);
  nlohmann::ordered_json fields{{"line", step.line}, {"step", step.text}};
  if (step.verb == Verb::Expect) {
    fields["held"] = outcome.held;
    // Only an outcome that carries an expected text is logged as an expected and seen pair; an
    // expectation that failed with a bare message is logged with that message instead.
    if (!outcome.held && !outcome.expected.empty()) {
      fields["expected"] = outcome.expected;
      fields["seen"] = outcome.seen;
    } else if (!outcome.held) {
      fields["message"] = outcome.message;
    }
    log_.Print("expect", fields);
  } else if (!outcome.held) {
    fields["message"] = outcome.message;
    log_.Print("failed", fields);
  }
  return outcome;
}

StepOutcome StepRunner::Dispatch(const Step& step) {
  switch (step.verb) {
    case Verb::Wait:
      RunSeconds(game_, step.seconds);
      return StepOutcome::Held();
    case Verb::Until: return Until(step);
    case Verb::Tap: return TapButton(game_, log_, step.name);
    case Verb::Win: return PlayLevelToEnd(game_, /*win=*/true);
    case Verb::Lose: return PlayLevelToEnd(game_, /*win=*/false);
    case Verb::Play: return PlayLevels(game_, step.count);
    case Verb::TapScrew: return TapScrew(game_, watcher_, log_, step.name);
    case Verb::Clock:
      // The cast drops the fraction, so 1.9 moves the clock by one whole second; Restart and Kill
      // convert their time the same way.
      game_.MoveClock(std::chrono::seconds(static_cast<long long>(step.seconds)));
      return StepOutcome::Held();
    case Verb::Restart:
      game_.Restart(std::chrono::seconds(static_cast<long long>(step.seconds)));
      return StepOutcome::Held();
    case Verb::Kill:
      game_.Kill(std::chrono::seconds(static_cast<long long>(step.seconds)));
      return StepOutcome::Held();
    case Verb::Ads:
      game_.SetRewardedAnswer(step.rewardedAnswer);
      return StepOutcome::Held();
    case Verb::Store:
      if (step.purchaseAnswer) {
        game_.SetPurchaseAnswer(*step.purchaseAnswer);
        return StepOutcome::Held();
      }
      return game_.DeliverOrderAgain() ? StepOutcome::Held() : StepOutcome::Failed("the store has no order to deliver again");
    case Verb::Network:
      game_.SetReachable(step.reachable);
      return StepOutcome::Held();
    case Verb::Expect: return expectations_.Check(game_, step);
    case Verb::Screenshot: return Screenshot(step);
  }
  return StepOutcome::Failed("unknown step");
}

StepOutcome StepRunner::Until(const Step& step) {
  const auto accepts = [&step](const Happening& happening) {
    return happening.kind == step.name && (!step.value || happening.Answers(*step.value));
  };
  // The later of the two marks wins. If an `until` began at entry 15 and matched entry 17,
  // untilMatched_ is 18; the next `until` has 15 as its previous start and searches from 18, so
  // entry 17 can't satisfy it twice.
  const std::size_t from = std::max(untilMatched_, previousStepStart_);
  std::optional<std::size_t> found;
  RunUntil(game_, step.seconds, [&] {
    // The predicate leaves its match in found, which alone decides between success and timeout
    // below.
    found = log_.Find(from, accepts);
    return found.has_value();
  });
  const std::string wanted = step.name + (step.value ? " " + *step.value : "");
  if (!found) {
    std::string seen = "none";
    // Walks backwards for the latest entry of the right kind with any value, so the message tells
    // a wrong value from nothing at all. The test comes before the decrement, so the body sees
    // size - 1 down to from, and an empty range is skipped.
    for (std::size_t i = log_.size(); i-- > from;)
      if (log_.at(i).kind == step.name) {
        seen = "the last " + step.name + ": " + log_.at(i).line.dump();
        break;
      }
    return StepOutcome::Failed("no " + wanted + " within " + Seconds(step.seconds) + " game seconds (" + seen + ")");
  }
  untilMatched_ = *found + 1;
  return StepOutcome::Held();
}

StepOutcome StepRunner::Screenshot(const Step& step) {
  const engine::PixelSize size = game_.setup().screen;
  auto backend = engine::SdlRenderBackend::Offscreen(size);
  if (!backend) return StepOutcome::Failed("no offscreen renderer could be made");
  engine::RenderSystem& render = engine::RenderSystem::Of(game_.engine());
  render.setBackend(std::move(backend));
  // The capture is asked for before Render, which draws the frame that TakeCapture then fetches.
  // The backend serves this one picture and is removed before the result is checked, so a failed
  // capture doesn't leave it in place.
  render.RequestCapture();
  render.Render();
  const std::optional<engine::RgbaImage> image = render.TakeCapture();
  render.setBackend(nullptr);
  if (!image || image->empty() || !image->SavePng(step.name)) return StepOutcome::Failed(step.name + ": the picture could not be saved");
  log_.Print("screenshot", {{"file", step.name}, {"width", size.width}, {"height", size.height}});
  return StepOutcome::Held();
}

}  // namespace boltbox::drive
