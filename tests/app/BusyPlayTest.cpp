// The busiest play screen, drawn by the game and by a bare-SDL anchor from
// the same pictures: full screen (16 bits) and in a window (32 bits), pass
// by pass while numbers fall and vanish, bombs burn the iron and teleports
// send numbers on, every frame the game shows is the anchor's, pixel for
// pixel. The play benchmark makes the same comparison, and times it.
#include "play/BusyPlay.hpp"

#include "shell/DirectDraw.hpp"
#include "toolkit/Frame.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using namespace busyplay;

// Past the last fuse (5 s) on the virtual clock of 13 ms a pass.
constexpr int kPasses = 420;
// The dummy display's own size: full screen presents without scaling.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

class BusyPlayTest : public ::testing::TestWithParam<bool> {};

TEST_P(BusyPlayTest, EveryFrameIsTheAnchors)
{
    const bool fullScreen = GetParam();
    const ScratchData data(kWidth, kHeight, fullScreen);
    Program program;
    ASSERT_TRUE(program.OnBusyBoard()) << "the play screen did not start";
    ASSERT_EQ(DirectDraw::GetBackBuffer()->Format(),
              fullScreen ? platform::PixelFormat::RGB565 : platform::PixelFormat::XRGB8888);
    Anchor anchor(kWidth, kHeight, fullScreen);
    ASSERT_TRUE(anchor.Ready());
    DrawProbe probe(Frame::GetRoot(), anchor);

    int busy = 0;
    int differingPasses = 0;
    int firstDiffering = -1;
    long firstPixels = 0;
    std::uint64_t previous = DirectDraw::GetBackBuffer()->Stamp();
    for (int pass = 0; pass < kPasses; ++pass) {
        probe.Arm();
        ASSERT_TRUE(program.Pass()) << "the program ended at pass " << pass;
        ASSERT_TRUE(probe.Taken()) << "pass " << pass << " drew no frame";
        const platform::PixelBuffer& frame = *DirectDraw::GetBackBuffer();
        busy += frame.Stamp() != previous;
        previous = frame.Stamp();
        anchor.Compose();
        if (const long pixels = anchor.Differing(frame)) {
            if (differingPasses++ == 0) {
                firstDiffering = pass;
                firstPixels = pixels;
            }
        }
    }
    EXPECT_EQ(differingPasses, 0) << "the first at pass " << firstDiffering << ", in " << firstPixels << " pixels";
    EXPECT_GT(busy, kPasses / 2) << "passes whose frame changed";
    EXPECT_TRUE(program.boxes.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Depths, BusyPlayTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "FullScreen16" : "Window32");
                         });

} // namespace
