// The busiest play screen and its bare-SDL anchor.
#include "BusyPlay.hpp"

#include "app/ProcessReset.hpp"
#include "app/Startup.hpp"
#include "game/_Block.hpp"
#include "game/_EditorFrame.hpp"
#include "platform/Window.hpp"
#include "shell/DirectDraw.hpp"
#include "shell/NumberText.hpp"
#include "shell/Resource.hpp"
#include "toolkit/Frame.hpp"
#include "toolkit/Sheet.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>
#include <regex>
#include <sstream>
#include <string>

#include <unistd.h>

namespace busyplay {

namespace {

namespace fs = std::filesystem;

// Builds a crowded level, runs the real program on it in a scratch folder, and redraws the
// program's frame with plain SDL calls for comparison. ScratchData prepares the folder and makes
// it current, so it must exist before Program starts and outlive it. Program drives the main loop
// pass by pass until the level is up. Anchor walks the tree of frames into a flat list of fills
// and blits, which Draw replays and Differing compares with the game's buffer. DrawProbe sits in
// that same tree and, when armed, has the anchor copy the pictures in the middle of the game's
// draw.
std::string Number(int n)
{
    return "Block_Type=\"_NumberBlock\" Number=\"" + IntToStr(n % 10) + "\"";
}
std::string Empty() { return "Block_Type=\"_FlyBlock\""; }
std::string Iron(int plate) { return "Block_Type=\"_IronBlock\" Type=\"" + IntToStr(plate % 3) + "\""; }
std::string Bomb(int tenths) { return "Block_Type=\"_BombBlock\" Bomb_Timer=\"" + IntToStr(tenths) + "\""; }
// Each pair takes two successive numbers, odd for the source and even for the destination: pair 1
// gives 1 and 2, pair 3 gives 5 and 6.
std::string Teleport(bool source, int pair)
{
    return std::string("Block_Type=\"_TeleBlock\" Tele_Type=\"") + (source ? "source" : "destination") +
           "\" Tele_Number=\"" + IntToStr(source ? 2 * pair - 1 : 2 * pair) + "\"";
}

// A field of seven rows from row `top`: numbers on its rows 0, 2 and 4
// that fall and meet in equal pairs, iron on rows 5 and 6 with a bomb every
// third cell of row 5 (fuses from `fuse` tenths on), whose explosions burn
// the iron and let the numbers fall on.
std::string Field(int x, int row, int fuse)
{
    switch (row) {
    case 0:
        // The shift of 5 keeps this digit different from the one on rows 2 and 4, which are equal
        // to each other: x = 2 gives 7 above 2 and 2.
        return Number(x + 5);
    case 2:
    case 4:
        return Number(x);
    case 5:
        // The remainder spreads the fuses over fuse to fuse + 18, so the bombs do not all go off
        // together: with fuse 17, x = 1 gives 24 and x = 4 gives 26.
        return x % 3 == 1 ? Bomb(fuse + (x * 7) % 19) : Iron(x);
    case 6:
        return Iron(x + 1);
    default:
        return Empty();
    }
}

// Rows from the top: a field (0-6, fuses 1.7 to 3.5 s) that the 800 x 600
// screen shows whole; numbers over teleport sources and empty cells over
// their destinations on rows 7-9, on the iron of row 10, where the numbers
// of the first field fall once its iron burns; two more fields (11-17 and
// 18-24, fuses up to 5 s) below.
std::string Cell(int x, int y)
{
    if (y <= 6)
        return Field(x, y, 17);
    // The pair number runs 1, 2, 3 and starts over: sources at x = 1, 7, 13 and 19 get pairs 1, 2,
    // 3 and 1. The destinations three columns to the right follow the same count.
    if (y == 9 && x % 6 == 1)
        return Teleport(true, 1 + x / 6 % 3);
    if (y == 9 && x % 6 == 4)
        return Teleport(false, 1 + x / 6 % 3);
    if (y == 8 && x % 6 != 4)
        return Number(x * 3 + 1);
    if (y == 9 || y == 10)
        return Iron(x + y);
    // Row 7 and the gaps of row 8 also end up here. Their field rows are -4 and -3, which Field
    // answers with an empty cell. The shifts of 3 and 6 keep the bombs in the same columns but
    // change digits and fuses.
    if (y <= 17)
        return Field(x + 3, y - 11, 25);
    return Field(x + 6, y - 18, 32);
}

// The size 25 in the header is written out and must agree with kCells, which bounds the loops and
// is what OnBusyBoard expects as the column count.
std::string BusyLevel()
{
    std::ostringstream level;
    level << "<?xml version=\"1.0\"?>\n<Level>\n"
          << "\t<Header ID=\"Header_Level_1\" Block_Type=\"_Info\" MAX_BLOCK_X=\"25\" MAX_BLOCK_Y=\"25\"/>\n";
    for (int x = 0; x < kCells; ++x)
        for (int y = 0; y < kCells; ++y)
            level << "\t<Cell ID=\"Level_1_" << x << "_" << y << "_\" " << Cell(x, y) << "/>\n";
    level << "\t<Timer ID=\"Timer_Level_1\" Block_Type=\"_Timer\" Timer_Hour=\"0\" Timer_Minute=\"5\" "
             "Timer_Second=\"0\"/>\n"
          << "\t<Gravity ID=\"Gravitation_Level_1\" Block_Type=\"_Gravitation\" Gravitation_Side=\"down\"/>\n"
          << "\t<Control ID=\"Control_Level_1\" Block_Type=\"_ControlSum\" CHECK_SUM=\"0\"/>\n</Level>\n";
    return level.str();
}

// Where the two rectangles overlap; empty when they do not.
platform::PixelRect Intersect(const platform::PixelRect& a, const platform::PixelRect& b)
{
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w);
    const int bottom = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that merely touch count as apart. For example, a 32 x 32 picture at (780, 590) on
    // an 800 x 600 area leaves 20 x 10.
    if (right <= left || bottom <= top)
        return {};
    return {left, top, right - left, bottom - top};
}

SDL_Rect ToSdl(const platform::PixelRect& r)
{
    return {r.x, r.y, r.w, r.h};
}

// A child needs all of these to enter the anchor's list. One with an alpha other than 0 is left
// out, since the list knows just fills and plain or keyed copies.
bool Drawn(const Frame& child)
{
    return child.IsShown() == 1 && child.GetComposed() == 1 && child.GetInsideClip() == 1 && child.GetDC() &&
           child.GetDC()->GetAlpha() == 0;
}

} // namespace

// ---------------------------------------------------------------- the program

ScratchData::ScratchData(int width, int height, bool fullScreen)
{
    previous_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("qt-busy-play-" + std::to_string(::getpid()));
    // A folder left behind by an earlier process with the same id would otherwise mix its files
    // into the copy.
    fs::remove_all(dir_);
    fs::copy(QT_GAME_DATA_DIR, dir_, fs::copy_options::recursive);
    // The settings and high scores as shipped, never the player's.
    fs::copy(QT_GAME_DEFAULTS_DIR, dir_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // Written after both copies, so that neither can put another first level in its place. The
    // temporary stream closes the file at the end of the statement.
    std::ofstream(dir_ / "levels" / "Level_1.xml") << BusyLevel();
    std::ifstream in(dir_ / "settings.xml");
    std::string settings((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The replacements change attributes already in the file; one that is absent is not added.
    settings = std::regex_replace(settings, std::regex("size_x=\"[0-9]*\""), "size_x=\"" + IntToStr(width) + "\"");
    settings = std::regex_replace(settings, std::regex("size_y=\"[0-9]*\""), "size_y=\"" + IntToStr(height) + "\"");
    settings = std::regex_replace(settings, std::regex("fullscreen=\"[0-9]*\""),
                                  fullScreen ? "fullscreen=\"1\"" : "fullscreen=\"0\"");
    std::ofstream(dir_ / "settings.xml") << settings;
    fs::current_path(dir_);
}

ScratchData::~ScratchData()
{
    // The process leaves the folder before it is removed. The error code form keeps a failed
    // removal from throwing out of the destructor.
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

Program::Program()
{
    // The clock and the message sink are in place before the start, so whatever the start asks for
    // or reports already goes through them.
    platform::SetClock(&clock);
    previousSink = platform::GetMessageSink();
    platform::SetMessageSink(&boxes);
    // Start and Pass of the loop return true when the program is to end, hence the negation here
    // and in Pass.
    running = !loop.Start();
    if (!running)
        return;
    _EditorFrame::SetNewGame(1);
    Sheet::HideFrame("_MainFrame");
    if (Sheet* play = Sheet::Find(_EditorFrame::kName))
        play->Show(_EditorFrame::kName);
    WaitForLevel();
}

Program::~Program()
{
    // A program that did not start, or ended while the level loaded, skips the orderly shutdown
    // but still gets the reset. Sink and clock are handed back last, so the steps before still use
    // the ones of this object.
    if (running) {
        Shutdown();
        DestroyMainWindow();
    }
    ResetProcess();
    platform::SetMessageSink(previousSink);
    platform::SetClock(nullptr);
}

bool Program::Pass()
{
    return running && !loop.Pass();
}

// Loading is spread over passes of the main loop, so this runs them until the load is over and the
// game runs. It gives up silently after 200 passes or when the program ends; after construction,
// OnBusyBoard tells whether a usable board came up.
void Program::WaitForLevel()
{
    for (int i = 0; i < 200 && running; ++i) {
        if (_Block::IsLevelLoading() == 0 && _Block::GetGameRunning() == 1)
            return;
        running = Pass();
    }
}

void Program::Reload()
{
    _EditorFrame::RestartLevel(nullptr);
    WaitForLevel();
}

// PlayPass uses the back buffer and the root without a further test, so both are checked here
// along with the board.
bool Program::OnBusyBoard() const
{
    return running && _Block::GetColumnCount() == kCells && DirectDraw::GetBackBuffer() && Frame::GetRoot();
}

// ---------------------------------------------------------------- the anchor

struct Anchor::Op {
    SDL_Surface* source = nullptr; // null: a fill
    SDL_Rect from{};
    SDL_Rect to{};
    // Passed to SDL_FillRect as it is, so it has to be a pixel value in the frame's format.
    Uint32 colour = 0;
};

Anchor::Anchor(int width, int height, bool fullScreen)
    : width_(width)
    , height_(height)
    , format_(fullScreen ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888)
{
    // A step that fails ends the construction early; the destructor tests each part before freeing
    // it.
    window_ = platform::Window::Create("anchor", width, height);
    if (!window_)
        return;
    SDL_Window* native = window_->Native();
    if (fullScreen)
        SDL_SetWindowFullscreen(native, SDL_WINDOW_FULLSCREEN_DESKTOP);
    renderer_ = SDL_CreateRenderer(native, -1, 0);
    if (!renderer_)
        return;
    if (fullScreen)
        SDL_RenderSetLogicalSize(renderer_, width, height);
    texture_ = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STREAMING, width, height);
    frame_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, SDL_BITSPERPIXEL(format_), format_);
}

Anchor::~Anchor()
{
    FreeSurfaces();
    if (frame_)
        SDL_FreeSurface(frame_);
    if (texture_)
        SDL_DestroyTexture(texture_);
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (window_)
        SDL_SetWindowFullscreen(window_->Native(), 0);
}

// Without copy, the surfaces point into the game's own pixels, so the list has to be drawn before
// the game changes or frees them. With copy, they hold the pixels as they are at this moment.
void Anchor::Build(bool copy)
{
    FreeSurfaces();
    ops_.clear();
    pictures_ = 0;
    copy_ = copy;
    if (Frame* root = Frame::GetRoot())
        Visit(*root, root->GetAbsX(), root->GetAbsY(), {0, 0, width_, height_});
    // Every picture gets its blit mapping now, untimed.
    for (const Op& op : ops_) {
        if (!op.source)
            continue;
        // SDL prepares the conversion between two surfaces at their first blit. One pixel is
        // enough to trigger it, and it lands in the frame's corner before Compose runs. The colour
        // key must be set by then, as changing it would discard the preparation.
        SDL_Rect one{op.from.x, op.from.y, 1, 1};
        SDL_Rect at{0, 0, 1, 1};
        SDL_LowerBlit(op.source, &one, frame_, &at);
    }
}

void Anchor::Compose()
{
    // The order of the list is the order of painting: later steps cover earlier ones.
    for (Op& op : ops_) {
        if (op.source)
            SDL_LowerBlit(op.source, &op.from, frame_, &op.to);
        else
            SDL_FillRect(frame_, &op.to, op.colour);
    }
}

void Anchor::Draw()
{
    Compose();
    SDL_UpdateTexture(texture_, nullptr, frame_->pixels, frame_->pitch);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

// Compares the frame that the last Draw composed, so Draw comes first. The count is in pixels, not
// bytes, and in the 32-bit format the unused byte takes part too.
long Anchor::Differing(const platform::PixelBuffer& game) const
{
    const int bytes = SDL_BYTESPERPIXEL(format_);
    // Buffers of another shape cannot be compared row by row, so every pixel counts as different:
    // 480000 at 800 x 600.
    if (game.Width() != width_ || game.Height() != height_ || game.Pitch() != width_ * bytes)
        return static_cast<long>(width_) * height_;
    long differing = 0;
    for (int y = 0; y < height_; ++y) {
        const auto* mine = static_cast<const std::uint8_t*>(frame_->pixels) + y * frame_->pitch;
        const auto* theirs = reinterpret_cast<const std::uint8_t*>(game.Row(y));
        // Equal rows are settled with one comparison; the pixel loop runs for the others.
        if (std::memcmp(mine, theirs, static_cast<std::size_t>(width_ * bytes)) == 0)
            continue;
        for (int x = 0; x < width_; ++x)
            differing += std::memcmp(mine + x * bytes, theirs + x * bytes, static_cast<std::size_t>(bytes)) != 0;
    }
    return differing;
}

// The list in ops_ still points at these surfaces, so Build clears it right after.
void Anchor::FreeSurfaces()
{
    for (SDL_Surface* surface : surfaces_)
        SDL_FreeSurface(surface);
    surfaces_.clear();
}

// The game's pixels as an SDL surface, keyed or not: wrapped, or copied.
SDL_Surface* Anchor::Picture(const platform::PixelBuffer& pixels, bool keyed)
{
    // Counts blits rather than distinct pictures: a 128 x 128 texture tiled over 1024 x 768 adds
    // 48.
    ++pictures_;
    SDL_Surface* surface = nullptr;
    if (copy_) {
        surface =
            SDL_CreateRGBSurfaceWithFormat(0, pixels.Width(), pixels.Height(), SDL_BITSPERPIXEL(format_), format_);
        // Copied row by row, since the two buffers may pad their rows differently.
        for (int y = 0; y < pixels.Height(); ++y)
            std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch, pixels.Row(y),
                        static_cast<std::size_t>(pixels.Width() * SDL_BYTESPERPIXEL(format_)));
    } else {
        // SDL asks for a writable pointer, but the surface serves just as the source of blits. The
        // pixels stay the game's, and SDL_FreeSurface leaves them alone.
        surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::byte*>(pixels.Row(0)), pixels.Width(),
                                                     pixels.Height(), SDL_BITSPERPIXEL(format_), pixels.Pitch(),
                                                     format_);
    }
    if (keyed)
        SDL_SetColorKey(surface, SDL_TRUE, pixels.ColorKey());
    // The surface belongs to this list until FreeSurfaces; the pointer returned is borrowed.
    surfaces_.push_back(surface);
    return surface;
}

// A picture whose top-left corner lands at (x, y), cut to the area.
void Anchor::Blit(const DirectDrawSurface& dc, int x, int y, const platform::PixelRect& area, bool keyed)
{
    const platform::PixelBuffer* pixels = dc.GetSurface();
    if (!pixels || pixels->Empty())
        return;
    // What is cut off at the left or top moves the start in the source: a 32 x 32 picture at x =
    // -10 in an area starting at 0 is read from column 10, 22 columns wide. A picture wholly
    // outside is dropped before it is copied or counted.
    const platform::PixelRect to = Intersect({x, y, pixels->Width(), pixels->Height()}, area);
    if (to.w <= 0 || to.h <= 0)
        return;
    ops_.push_back({Picture(*pixels, keyed), {to.x - x, to.y - y, to.w, to.h}, ToSdl(to), 0});
}

// A container at (x, y) as the game composes it: its background, its
// texture before the first child, then the children in their order at
// their places shifted by the scroll offsets (the arrow buttons
// unshifted), each cut to the container's area.
void Anchor::Visit(Frame& container, int x, int y, const platform::PixelRect& area)
{
    // Gathered before anything is drawn, because the texture is laid only when at least one child
    // will be drawn.
    std::vector<Frame*> children;
    if (container.GetNode())
        for (auto* node : container.GetNode()->Children())
            if (Frame* child = node->GetValue(); child && Drawn(*child))
                children.push_back(child);
    const auto* asContainer = dynamic_cast<const Container*>(&container);
    if (asContainer && asContainer->GetBackgroundColor() != 0)
        ops_.push_back({nullptr, {}, ToSdl(area), asContainer->GetBackgroundColor()});
    if (!container.GetTexture().empty() && !children.empty()) {
        const auto picture = Resource::Find(container.GetTexture(), 0, 0, 0);
        if (picture && picture->GetSurface()) {
            // A keyed texture leaves black where its key is; with a black
            // key that is a plain copy.
            const bool keyed = picture->IsColorKeyed() && picture->GetSurface()->ColorKey() != 0;
            if (keyed)
                ops_.push_back({nullptr, {}, ToSdl(area), 0});
            // The tiles start at the container's corner, not at the corner of the visible area,
            // and ignore the scroll offsets, so clipping does not shift the pattern.
            for (int ty = 0; ty < container.GetHeight(); ty += picture->GetHeight())
                for (int tx = 0; tx < container.GetWidth(); tx += picture->GetWidth())
                    Blit(*picture, x + tx, y + ty, area, keyed);
        }
    }
    for (Frame* child : children) {
        // With a scroll offset of 64, a child at left 96 is drawn at 32, while an arrow button at
        // 96 stays there.
        const int cx = x + child->GetLeft() - (child->IsScrollButton() ? 0 : container.GetScrollX());
        const int cy = y + child->GetTop() - (child->IsScrollButton() ? 0 : container.GetScrollY());
        // A nested container is rebuilt from its children instead of blitting its own surface. Its
        // area is cut to the parent's, so the clipping narrows at each level.
        if (child->IsContainer())
            Visit(*child, cx, cy, Intersect({cx, cy, child->GetWidth(), child->GetHeight()}, area));
        else
            Blit(*child->GetDC(), cx, cy, area, child->GetDC()->IsColorKeyed() != 0);
    }
}

// ---------------------------------------------------------------- the probe

DrawProbe::DrawProbe(Frame* desktop, Anchor& anchor)
    : Container(ObjectInfo("\\\\bench::probe", "\\\\Container*", "\\\\bench", "Container"), desktop, 0, 0,
                std::numeric_limits<int>::min() + 1, 1, 1)
    , anchor_(anchor)
{
    // Hidden, so that Drawn, which asks for a shown frame, keeps the probe itself out of the
    // anchor's list.
    Show(0);
}

// Copies nothing to the parent; the call serves as the moment to take the pictures while the game
// draws.
void DrawProbe::CopyDCToParent()
{
    if (!armed_)
        return;
    // Disarmed first, so each Arm yields at most one copy however often the call comes.
    armed_ = false;
    taken_ = true;
    const auto start = std::chrono::steady_clock::now();
    anchor_.Build(true);
    // PlayPass takes this time off the pass it measured, as the copying is not the game's work.
    spent_ = std::chrono::steady_clock::now() - start;
}

// Called before a pass that is to be checked. If the copy does not happen during that pass, the
// results stay at not taken and zero time, so nothing is compared or subtracted.
void DrawProbe::Arm()
{
    armed_ = true;
    taken_ = false;
    spent_ = {};
}

} // namespace busyplay
