// One sound clip's player. (Filled in by the sound work.)
#pragma once

class MediaPlayer {
public:
    MediaPlayer() = default;
    virtual ~MediaPlayer() = default;
};
