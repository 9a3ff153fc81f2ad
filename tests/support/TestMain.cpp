// Test entry point: every test runs headless, and message boxes are recorded
// instead of shown.
#include "support/TestMain.hpp"

#include "platform/MessageBox.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace testsupport {

platform::RecordingSink& Boxes()
{
    static platform::RecordingSink sink;
    return sink;
}

} // namespace testsupport

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::SetMessageSink(&testsupport::Boxes());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
