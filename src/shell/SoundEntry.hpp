// One playing sound of the sound manager: its channel, whether it has a
// player of its own, its state and the player.
#pragma once

#include "shell/MediaPlayer.hpp"

#include <memory>

struct SoundEntry {
    enum State { kPlaying = 2, kReplay = 4, kChannelOff = 6 };

    int channel = 0;
    int newInstance = 0; // 0 shared by every play of the file, 1 a player of its own
    int state = kPlaying;
    std::unique_ptr<MediaPlayer> player;
};
