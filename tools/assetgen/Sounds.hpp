// The five sound effects, synthesised: 16-bit PCM mono WAV at 22050 Hz,
// peaks at about -3 dBFS (the game applies its own volume).
#pragma once

#include "DataTree.hpp"

constexpr int kSampleRate = 22050;

void MakeSounds(DataTree& tree);
