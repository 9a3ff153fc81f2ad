// The main loop: one pass handles at most one window message, carries out a
// requested re-initialisation, runs the toolkit's input pass on the desktop
// (the mouse and keyboard polls, the dispatch, the timers), updates the
// sound players, draws and presents the frame, and keeps the pace of 13 ms a
// pass. The window messages change the shell's state: pausing when the
// window is minimised or left, re-initialising when it comes back, drawing
// on exposure.
#pragma once

#include "platform/Input.hpp"
#include "shell/FrameTimer.hpp"

#include <optional>

class MainLoop {
public:
    // Starts the program; the exit code when the start ended it.
    std::optional<int> Start();
    // One pass; the exit code when the program ended in it.
    std::optional<int> Pass();
    // Start, then passes until the program ends; the exit code.
    int Run();

private:
    template <typename Step>
    std::optional<int> Guarded(Step step);

    FrameTimer timer_;
};

// The window procedure.
void WndProc(const platform::WindowMessage& message);
// Handles every window message waiting now (while the window is being made).
void DispatchPendingWindowMessages();
// Draws one frame and runs the game step; returns 1.
int Paint();
// The drawing step of Paint.
void RenderFrame();

// The loop state kept between passes as at the start of a process.
void ResetLoopState();

// The program: start-up, the main loop until it ends, the exit code.
int WinMain();
