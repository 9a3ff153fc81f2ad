// The frames of a played level, drawn only where something changed, are the
// frames drawn whole, pass for pass, in a window (32 bits) and full screen
// (16 bits): the main menu with its scrolling background, then a level with
// numbers that fall and vanish, bombs with fire frames, burning iron and a
// teleport, a push, the board scrolled and a button pointed at, the pause
// box and the time-out overlay.
#include "PlayFixture.hpp"

#include "shell/SurfaceComposition.hpp"
#include "toolkit/ScrollButton.hpp"
#include "toolkit/ScrollButtons.hpp"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using namespace playtest;

// Gravity down; 18 rows, so the board scrolls at 800 x 600 and at
// 1024 x 768.
Level AllKinds()
{
    Level level;
    level.rows = {
        "3.4.5.6.7.8.", //
        "............", //
        "3.4.5.6.7.8.", // pairs once they have fallen
        "............", //
        "III*IIII*III", // bombs in iron
        "IIIIIIIIIIII", //
        "........1...", //
        "......2.1.2.", // a pair that falls together
        "............", //
        "9....5......", // 9 sent from the source to the destination
        "T.D..5......", //
        "IIIIIIIIIIII", //
        "............", //
        "1.1.1.1.1.1.", //
        "IIIIIIIIIIII", //
        "2.3.........", //
        "IIIIIIIIIIII", //
        "4.5.6.7.8.9.", //
    };
    level.minutes = 0;
    level.seconds = 4;
    level.fuse = 17;
    return level;
}

// FNV-1a over the pixels, two or one at a time.
std::uint64_t Hash(const platform::PixelBuffer* frame)
{
    if (!frame)
        return 0;
    std::uint64_t hash = 14695981039346656037ull;
    const auto add = [&hash](std::uint32_t value) { hash = (hash ^ value) * 1099511628211ull; };
    for (int y = 0; y < frame->Height(); ++y) {
        const std::byte* row = frame->Row(y);
        const int bytes = frame->Width() * platform::BytesPerPixel(frame->Format());
        for (int i = 0; i + 4 <= bytes; i += 4) {
            std::uint32_t value = 0;
            std::memcpy(&value, row + i, 4);
            add(value);
        }
    }
    return hash;
}

// Every composition draws everything while it lives.
struct DrawingEverything {
    explicit DrawingEverything(bool everything) { SurfaceComposition::SetDrawEverything(everything); }
    ~DrawingEverything() { SurfaceComposition::SetDrawEverything(false); }
};

struct Depth {
    const char* name;
    const char* fullScreen;
    // Full screen in the size of the test's desktop, which needs no scaling.
    int width;
    int height;
};

void PrintTo(const Depth& depth, std::ostream* out)
{
    *out << depth.name;
}

// The frame of every pass of the play.
std::vector<std::uint64_t> PlayedFrames(const Depth& depth, bool everything)
{
    const DrawingEverything drawing(everything);
    PlaySetup setup;
    setup.settings = {{"fullscreen", depth.fullScreen}};
    setup.width = depth.width;
    setup.height = depth.height;
    setup.levels[1] = AllKinds();
    PlayGame play(setup);
    std::vector<std::uint64_t> frames;
    const auto passes = [&](int n) {
        for (int i = 0; i < n; ++i) {
            play->RunPasses(1);
            frames.push_back(Hash(play->BackBuffer()));
        }
    };
    const auto strike = [&](int key) {
        play->PressKey(key);
        passes(1);
        play->ReleaseKey(key);
        passes(1);
    };

    passes(30);
    strike(kEnter);
    for (int i = 0; i < 300 && !(_Block::GetGameRunning() == 1 && !Play().level_container); ++i)
        passes(1);
    EXPECT_EQ(_Block::GetGameRunning(), 1) << "the level plays";
    const platform::PixelBuffer* back = play->BackBuffer();
    EXPECT_TRUE(back && platform::BitsPerPixel(back->Format()) == (depth.fullScreen[0] == '1' ? 16 : 32));

    // A push of the bottom row's first number to the right.
    for (int i = 0; i < 17; ++i)
        strike(kDown);
    play->PressKey(kSelect);
    passes(1);
    strike(kRight);
    passes(30);
    play->ReleaseKey(kSelect);
    passes(2);

    // The board scrolled down and up again by its arrows, then a button.
    if (ScrollButtons* buttons = Play().game_container->GetScrollButtons()) {
        for (int edge : {ScrollButtons::kDown, ScrollButtons::kUp}) {
            if (const ScrollButton* arrow = buttons->GetButton(edge))
                play.PointAt(arrow);
            passes(12);
        }
    }
    play.PointAt(Play().picture_button_load);
    passes(10);
    play.PointAway();
    passes(10);

    strike(kPause);
    passes(40);
    strike(kEnter);

    // The bombs and the burning until the time runs out, then its overlay.
    for (int i = 0; i < 600 && !Play().level_container; ++i)
        passes(1);
    EXPECT_TRUE(Play().level_container) << "the time-out overlay";
    passes(60);
    return frames;
}

class PlayFramesTest : public ::testing::TestWithParam<Depth> {};

INSTANTIATE_TEST_SUITE_P(BothDepths, PlayFramesTest,
                         ::testing::Values(Depth{"Window32", "0", 800, 600}, Depth{"FullScreen16", "1", 1024, 768}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(PlayFramesTest, EveryFrameIsTheFrameDrawnWhole)
{
    const std::vector<std::uint64_t> whole = PlayedFrames(GetParam(), true);
    const std::vector<std::uint64_t> changes = PlayedFrames(GetParam(), false);
    ASSERT_EQ(changes.size(), whole.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < whole.size(); ++i)
        if (changes[i] != whole[i] && differing++ == 0)
            ADD_FAILURE() << "the first frame that differs: pass " << i;
    EXPECT_EQ(differing, 0u) << "of " << whole.size() << " frames";
}

} // namespace
