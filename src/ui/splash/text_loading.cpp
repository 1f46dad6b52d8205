#include "ui/splash/text_loading.h"

#include <array>

#include "platform/engine/game_object.h"
#include "platform/ui/text.h"

namespace boltbox {
namespace {

constexpr std::array<const char*, 4> kFrames{"Loading.", "Loading..", "Loading...", "Loading"};

}  // namespace

void TextLoading::Awake() { textLoading = gameObject().GetComponent<engine::ui::Text>(); }

void TextLoading::OnEnable() { StartRoutine(Cycle()); }

// Disabling the component alone leaves routines running; the cycle must stop with it.
void TextLoading::OnDisable() { StopAllRoutines(); }

engine::Routine TextLoading::Cycle() {
  for (;;) {
    for (const char* frame : kFrames) {
      if (textLoading) textLoading->setText(frame);
      co_await engine::WaitForSeconds(kStepSeconds);
    }
  }
}

}  // namespace boltbox
