// The sound manager. (Filled in by the sound work.)
#pragma once

#include "shell/MediaPlayer.hpp"
#include "shell/Settings.hpp"

class DirectMedia : public virtual MediaPlayer, public virtual ScreenSettings {
public:
    DirectMedia() = default;
    ~DirectMedia() override = default;
};
