// The busiest play screen and a bare-SDL anchor that draws the same frame,
// shared by the play benchmark and the test that holds the game's frames to
// the anchor's.
//
// The board is 25 x 25 with gravity down: numbers fall and vanish in pairs,
// bombs with fuses of 1.7 to 5 s run their fire frames and burn the iron
// around them, the numbers above the burnt iron fall on, and teleports send
// the numbers that come to rest on them.
//
// The anchor draws every leaf picture the frame shows (the desktop's
// texture, every block, bar, label and button) once, cut to where the frame
// shows it, into one buffer, then uploads and presents it as the game does.
// Armed, the probe has the anchor take copies of the pictures while the game
// draws, so that the anchor's frame of that pass can be compared with the
// game's.
//
// The real program runs in a scratch copy of the generated data with the
// player's files as shipped, on a virtual clock of 13 ms a pass (no pass
// waits).
#pragma once

#include "app/MainLoop.hpp"
#include "platform/Clock.hpp"
#include "platform/MessageBox.hpp"
#include "platform/PixelBuffer.hpp"
#include "toolkit/Container.hpp"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

class DirectDrawSurface;
class Frame;

namespace platform {
class Window;
}

namespace busyplay {

constexpr int kCells = 25;

// A scratch copy of the game data with the busy level as level 1 and the
// screen mode in the settings; the current directory while it lives.
class ScratchData {
public:
    ScratchData(int width, int height, bool fullScreen);
    ~ScratchData();
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;

private:
    std::filesystem::path dir_;
    std::filesystem::path previous_;
};

// The program on the play screen with the busy level loaded (running is
// false when it did not get there).
struct Program {
    platform::VirtualClock clock;
    platform::RecordingSink boxes;
    platform::MessageSink* previousSink = nullptr;
    MainLoop loop;
    bool running = false;

    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    // One pass of the main loop; false once the program has ended.
    bool Pass();
    void WaitForLevel();
    // The level loaded again.
    void Reload();
    // The board is the busy one, and the game draws into a back buffer.
    bool OnBusyBoard() const;
};

// The frame the game shows, drawn with bare SDL from the game's own pictures:
// a list of fills and blits, each already cut to where it lands, made
// untimed from the frame tree, then drawn. Made from the pictures as they
// are (wrapped), or from copies of them (for a check, made while the game
// draws, since the game step that follows the drawing changes them). Each
// build makes its own surfaces and frees those of the build before.
class Anchor {
public:
    Anchor(int width, int height, bool fullScreen);
    ~Anchor();
    Anchor(const Anchor&) = delete;
    Anchor& operator=(const Anchor&) = delete;

    bool Ready() const { return frame_ && texture_; }
    std::size_t Pictures() const { return pictures_; }

    // What the frame tree shows now.
    void Build(bool copy);
    // Draws the frame into its buffer (all a comparison needs).
    void Compose();
    // Composes, uploads and presents the frame.
    void Draw();
    // The number of pixels in which the anchor's frame differs from the
    // game's.
    long Differing(const platform::PixelBuffer& game) const;

private:
    struct Op;

    void FreeSurfaces();
    SDL_Surface* Picture(const platform::PixelBuffer& pixels, bool keyed);
    void Blit(const DirectDrawSurface& dc, int x, int y, const platform::PixelRect& area, bool keyed);
    void Visit(Frame& container, int x, int y, const platform::PixelRect& area);

    int width_;
    int height_;
    std::uint32_t format_;
    std::unique_ptr<platform::Window> window_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Surface* frame_ = nullptr;
    std::vector<Op> ops_;
    std::vector<SDL_Surface*> surfaces_;
    bool copy_ = false;
    std::size_t pictures_ = 0;
};

// A hidden container of the lowest z-order: the rebuild of the containers
// reaches it last, after every container of the screen has been composed and
// just before the display draws the frame. When armed it lets the anchor
// take its copies then.
class DrawProbe : public Container {
public:
    DrawProbe(Frame* desktop, Anchor& anchor);
    void CopyDCToParent() override;
    void Arm();
    bool Taken() const { return taken_; }
    // The time the copies took, which is no part of the pass.
    std::chrono::steady_clock::duration Spent() const { return spent_; }

private:
    Anchor& anchor_;
    bool armed_ = false;
    bool taken_ = false;
    std::chrono::steady_clock::duration spent_{};
};

} // namespace busyplay
