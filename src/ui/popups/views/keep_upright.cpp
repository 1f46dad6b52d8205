/*
 * Zeroes the rotation in LateUpdate, after the frame's ordinary updates.
 */
#include "ui/popups/views/keep_upright.h"

#include "platform/engine/transform.h"

namespace boltbox {

void KeepUpright::LateUpdate() { transform().setRotationZ(0); }

}  // namespace boltbox
