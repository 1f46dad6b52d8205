#pragma once
// One maker per synthesized sound, each returning its finished PCM at kSynthSampleRate.
#include <cstdint>
#include <vector>

namespace boltbox::synth {

using Pcm = std::vector<std::int16_t>;

// Board.
Pcm ScrewOut();
Pcm ScrewIn();
Pcm CloseBox();
Pcm ChainBreak();
Pcm IceBreak();
Pcm GlassBreak();
Pcm ImpactGlass();
Pcm DoorOpen();
Pcm DoorClose();

// Interface and rewards.
Pcm ClickButton();
Pcm Coin();
Pcm RewardCollect();
Pcm NewFeature();
Pcm NewIce();
Pcm NewChain();
Pcm LevelWin();
Pcm LevelLose();

// Music loops.
Pcm MusicHome();
Pcm MusicGameplay();

}  // namespace boltbox::synth
