#pragma once
// `tap NAME`: the visible, interactable button answering to NAME (its object name or its label)
// in the topmost open popup, else in the active scene, pressed through the pointer at its place.
// A popup still opening, or a button still popping in, is waited for a moment, as a player would;
// then no such button, or two, is an error naming what is there. The tap must reach the button:
// one covered by something else (an advert, say) is an error too.
#include <string_view>

#include "app/drive/step_outcome.h"

namespace boltbox::drive {

class DrivenGame;
class HappeningLog;

inline constexpr double kLongestTapWait = 2;  // game seconds

StepOutcome TapButton(DrivenGame& game, HappeningLog& log, std::string_view name);

}  // namespace boltbox::drive
