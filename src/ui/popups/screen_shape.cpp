/*
 * Passes each question on to the game manager, which is looked up on every call, so one that
 * appears later is taken into account.
 */
#include "ui/popups/screen_shape.h"

#include "game/state/helper.h"

namespace boltbox::screen_shape {

bool ScaleUI() { return Helper::instance && Helper::instance->ScaleUI(); }

float WidthScaleRatio() { return Helper::instance ? Helper::instance->WidthScaleRatio() : 1.0f; }

bool ChangePosUI() { return Helper::instance && Helper::instance->ChangePosUI(); }

}  // namespace boltbox::screen_shape
