// The level-group screen's LOAD against the progress code and its cards'
// clicks, the help pages' picture cache, and the links of the main menu and
// help page 4 with the pause they start and how it ends.
#include "game/ProgressCode.hpp"
#include "game/_Block.hpp"
#include "platform/Input.hpp"
#include "platform/Links.hpp"
#include "platform/Window.hpp"
#include "screens/MenuFrame.hpp"
#include "screens/ScreenFixture.hpp"
#include "screens/_LoadFrame.hpp"
#include "shell/Resource.hpp"
#include "shell/Settings.hpp"
#include "toolkit/Picture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace screentest;

// Red pixels where the warning label stands.
int WarningPixels(testsupport::GameHarness& game)
{
    // Samples rows 445 to 499 and every second column from 150 to 648, so 55 x 250 = 13,750
    // pixels. A pixel counts when its red is above 180 and its green below 90; blue is not looked
    // at. The callers take 0 as no warning and more than 50 as a warning on show.
    int red = 0;
    for (int y = 445; y < 500; ++y) {
        for (int x = 150; x < 650; x += 2) {
            const std::uint32_t pixel = game.PixelAt(x, y);
            if (((pixel >> 16) & 0xFF) > 180 && ((pixel >> 8) & 0xFF) < 90)
                ++red;
        }
    }
    return red;
}

// One attempt to load: the code goes into the GameLoadKey setting before the program starts, then
// the group is picked and LOAD clicked.
struct LoadCase {
    const char* name;
    std::string code;
    int group; // picked by its picture; 0 keeps group 1
    bool refused;
};

// Group g stands for level 10 x g, and LOAD accepts it when the stored code reaches that level.
// With the code for level 30, group 3 (30) loads and group 4 (40) is refused.
TEST(LoadFrameTest, LoadNeedsTheGroupReached)
{
    // Click points on the 800 x 600 screen in group order, so group g is at index g - 1.
    const std::pair<int, int> pictures[] = {{93, 85}, {359, 85}, {625, 85}, {93, 300}, {359, 300}, {625, 300}};
    const LoadCase cases[] = {
        {"none", "none", 0, true},
        {"empty", "", 6, true},
        {"group 30, group 2", GetLevelKey(30), 2, false},
        {"group 30, group 3", GetLevelKey(30), 3, false},
        {"group 30, group 4", GetLevelKey(30), 4, true},
        {"group 60, group 6", GetLevelKey(60), 6, false},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Game game(WithSettings({{"GameLoadKey", c.code.c_str()}}));
        // Level 1 and one life differ from what a load sets, so the checks below can tell a
        // refused LOAD (level still 1) from an accepted one (level 10 x group, three lives).
        _Block::SetLevel(1);
        _Block::SetLives(1);
        game.Keys({kDown, kEnter});
        // An assertion that stops the test, since the click points below mean something on this
        // screen only.
        ASSERT_EQ(game.Screen(), "_LoadFrame");
        EXPECT_EQ(WarningPixels(*game), 0);
        if (c.group != 0)
            game.ClickAt(pictures[c.group - 1].first, pictures[c.group - 1].second);
        // Checked before LOAD, so a click that missed its picture shows up here and not as a wrong
        // answer from LOAD. Without a pick the screen stands on group 1, level 10.
        EXPECT_EQ(_LoadFrame::GetSelectedLevel(), 10u * static_cast<unsigned>(c.group == 0 ? 1 : c.group));
        game.ClickAt(345, 550); // LOAD
        game->RunPasses(2);
        if (c.refused) {
            EXPECT_GT(WarningPixels(*game), 50);
            EXPECT_EQ(_Block::GetLevel(), 1);
            // Picking a group takes the warning away again.
            game.ClickAt(pictures[0].first, pictures[0].second);
            game->RunPasses(2);
            EXPECT_EQ(WarningPixels(*game), 0);
        } else {
            EXPECT_EQ(WarningPixels(*game), 0);
            EXPECT_EQ(_Block::GetLevel(), 10 * c.group);
            EXPECT_EQ(_Block::GetLives(), 3);
        }
        // Neither outcome may rewrite the stored code: loading group 2 with the code for level 30
        // must not lower it to 20.
        EXPECT_EQ(game.Setting("GameLoadKey"), c.code);
    }
}

TEST(LoadFrameTest, RadioPickAndEnterOnLoad)
{
    // WithSettings copies the text into its own strings, so the pointer into the temporary code
    // has to last only for this statement.
    Game game(WithSettings({{"GameLoadKey", GetLevelKey(50).c_str()}}));
    game.Keys({kDown, kEnter});
    // Radio 6 by Tab and Enter, then LOAD by Tab and Enter: refused.
    game.Keys({kTab, kTab, kTab, kTab, kTab, kEnter});
    // Radio 1 has the focus when the screen opens, so five Tabs reach radio 6. One more reaches
    // LOAD, where group 6 needs level 60 and the code gives 50.
    EXPECT_EQ(_LoadFrame::GetSelectedLevel(), 60u);
    game.Keys({kTab, kEnter});
    game->RunPasses(2);
    EXPECT_GT(WarningPixels(*game), 50);
    EXPECT_EQ(game.Screen(), "_LoadFrame");
}

// The six groups' cards, by rows top to bottom, then left to right.
std::vector<const Picture*> GroupCards()
{
    // The pointers are borrowed from the frame tree and hold only as long as the load screen's
    // frames do. Cards are told from other pictures by "level_texture" in their file name.
    std::vector<const Picture*> found;
    Frame::WalkTree(Frame::GetRoot(), [&](Frame* frame) {
        if (const auto* picture = dynamic_cast<const Picture*>(frame);
            picture && picture->IsShown() == 1 && picture->GetFile().find("level_texture") != std::string::npos)
            found.push_back(picture);
        return frame->IsShown() == 1;
    });
    // Pairs compare their first part first, so the height decides and the left edge settles cards
    // of equal height. This puts group k at index k - 1, provided the cards of a row share exactly
    // the same top.
    std::sort(found.begin(), found.end(), [](const Picture* a, const Picture* b) {
        return std::pair(a->GetAbsY(), a->GetAbsX()) < std::pair(b->GetAbsY(), b->GetAbsX());
    });
    return found;
}

TEST(LoadFrameTest, AClickAnywhereOnAGroupsButtonOrCardPicksIt)
{
    // Nothing lies over the cards: at 800 x 600 the top of group 3's, at
    // 1024 x 768 the top right of group 2's are where the hidden frame-rate
    // counter stands.
    for (const auto& [width, height] : {std::pair{"800", "600"}, std::pair{"1024", "768"}}) {
        SCOPED_TRACE(std::string(width) + " x " + height);
        Game game(WithSettings({{"size_x", width}, {"size_y", height}}));
        game.Keys({kDown, kEnter});
        ASSERT_EQ(game.Screen(), "_LoadFrame");
        // Positions are read from the frames and not written down as numbers, because they have to
        // fit both screen sizes.
        const std::vector<const Picture*> cards = GroupCards();
        // Must stop the test on a mismatch, as the loop below indexes up to cards[5].
        ASSERT_EQ(cards.size(), 6u);
        // Each click picks another group than the one before.
        for (const auto& [dx, dy] : {std::pair{16, 16}, {3, 3}, {180, 8}, {100, 100}, {196, 196}, {8, 180}}) {
            // After group 6 the next offset starts again at group 1, so a click that misses there
            // leaves 60 selected where 10 is expected.
            for (int k = 1; k <= 6; ++k) {
                const Picture* card = cards[static_cast<std::size_t>(k - 1)];
                const int x = card->GetAbsX() + dx;
                const int y = card->GetAbsY() + dy;
                SCOPED_TRACE("group " + std::to_string(k) + " at (" + std::to_string(x) + ", " +
                             std::to_string(y) + ")");
                game.ClickAt(x, y);
                EXPECT_EQ(_LoadFrame::GetSelectedLevel(), 10u * static_cast<unsigned>(k));
            }
        }
    }
}

bool HelpPictureCached(const char* name)
{
    // Takes the bare file name; menu::PicturePath turns it into the name the cache is asked for.
    return Resource::Find(menu::PicturePath(name), 0, 0, 0) != nullptr;
}

TEST(HelpPagesTest, PicturesLeaveTheCacheOnlyOnTheWayOut)
{
    const char* const pictures[] = {"game_objects0.bmp", "game_objects1.bmp", "game_objects2.bmp",
                                    "game_objects3.bmp", "game_objects4.bmp"};
    Game game;
    game.Keys({kDown, kDown, kDown, kDown, kEnter});
    ASSERT_EQ(game.Screen(), "_HelpFrame1");
    game.Keys({kEnter, kEnter, kTab, kEnter}); // pages 2, 3, back to 2
    ASSERT_EQ(game.Screen(), "_HelpFrame2");
    // Turning back from page 3 to page 2 must drop nothing. The fifth picture is left out here, as
    // page 4 has not been visited.
    for (const char* picture : {"game_objects0.bmp", "game_objects1.bmp", "game_objects2.bmp", "game_objects3.bmp"})
        EXPECT_TRUE(HelpPictureCached(picture)) << picture;
    game.Keys({kTab, kEnter, kTab, kEnter}); // page 1, its prev
    ASSERT_EQ(game.Screen(), "_MainFrame");
    // Leaving from page 1 must clear the pictures of the pages seen earlier too, not just those of
    // the page being left.
    for (const char* picture : pictures)
        EXPECT_FALSE(HelpPictureCached(picture)) << picture;
}

struct LinkCase {
    const char* name;
    const char* fullScreen;
    std::vector<int> keys; // from the main menu
    const char* opened;
};

TEST(LinksTest, EachButtonOpensItsTargetAndPausesTheGame)
{
    // The first Enter opens help page 1 and the other three turn to page 4. There the number of
    // Tabs picks the link: one for the web site, two for games, three for support, four for info.
    const std::vector<int> toPage4 = {kDown, kDown, kDown, kDown, kEnter, kEnter, kEnter, kEnter};
    // Takes the keys by value, so each case extends its own copy and toPage4 stays as it is for
    // the next.
    auto then = [](std::vector<int> keys, std::initializer_list<int> more) {
        keys.insert(keys.end(), more);
        return keys;
    };
    const LinkCase cases[] = {
        {"main menu label", "0", {kTab, kEnter}, "http://www.quorvan-tessaline.example/"},
        {"main menu label, keypad enter", "0", {kTab, kPadEnter}, "http://www.quorvan-tessaline.example/"},
        {"web site", "0", then(toPage4, {kTab, kEnter}), "http://www.quorvan-tessaline.example/"},
        {"games", "0", then(toPage4, {kTab, kTab, kEnter}), "mailto:games@quorvan-tessaline.example"},
        {"support", "0", then(toPage4, {kTab, kTab, kTab, kEnter}), "mailto:support@quorvan-tessaline.example"},
        {"info", "0", then(toPage4, {kTab, kTab, kTab, kTab, kEnter}), "mailto:info@quorvan-tessaline.example"},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::RecordingLinkSink sink;
        platform::SetLinkSink(&sink);
        {
            // The inner block ends the game before the sink is taken away, so the running program
            // has a sink throughout.
            Game game(WithSettings({{"fullscreen", c.fullScreen}}));
            for (int key : c.keys) {
                // Keys go in one at a time so that this check runs before each: the link must open
                // on the last key and on none of those leading to it.
                EXPECT_TRUE(sink.opened.empty());
                game.Keys({key});
            }
            ASSERT_EQ(sink.opened.size(), 1u);
            EXPECT_EQ(sink.opened[0], c.opened);
            // In full screen the window's own messages decide what follows.
            if (std::string(c.fullScreen) == "0") {
                EXPECT_EQ(GetPaused(), 1);
            }
        }
        platform::SetLinkSink(nullptr);
    }
}

TEST(LinksTest, AClickOnTheMainMenuLabel)
{
    platform::RecordingLinkSink sink;
    platform::SetLinkSink(&sink);
    {
        Game game;
        game->MoveMouseTo(100, 545);
        game->RunPasses(2);
        EXPECT_TRUE(sink.opened.empty()); // hovering opens nothing
        // The harness's own click, not ClickAt: the pointer stays on the label and no further
        // passes run before the sink is looked at.
        game->Click(100, 545);
        ASSERT_EQ(sink.opened.size(), 1u);
        EXPECT_EQ(sink.opened[0], "http://www.quorvan-tessaline.example/");
    }
    platform::SetLinkSink(nullptr);
}

// Whether the picture changes over the passes (the background scrolls
// while the game runs).
bool Moving(Game& game)
{
    // Compares 86 pixels of column 400, every seventh row from 0 to 595, before and after eight
    // passes. Calling this moves the game on by those passes.
    std::vector<std::uint32_t> before;
    for (int y = 0; y < 600; y += 7)
        before.push_back(game->PixelAt(400, y));
    game->RunPasses(8);
    std::vector<std::uint32_t> after;
    for (int y = 0; y < 600; y += 7)
        after.push_back(game->PixelAt(400, y));
    return before != after;
}

TEST(LinksTest, ThePauseAfterALinkEndsWhenTheWindowIsFocusedAgain)
{
    platform::RecordingLinkSink sink;
    platform::SetLinkSink(&sink);
    {
        // Here the window is not minimised, as under a window manager that
        // ignores the request: no restore comes.
        Game game;
        // Shows that the background scrolls before the link, without which the frozen picture
        // below would prove nothing.
        ASSERT_TRUE(Moving(game));
        game.Keys({kTab, kEnter});
        ASSERT_EQ(sink.opened.size(), 1u);
        EXPECT_EQ(GetPaused(), 1);
        platform::PushWindowMessage({platform::WindowMessageKind::FocusLost});
        game->RunPasses(2);
        EXPECT_EQ(GetPaused(), 1);
        EXPECT_FALSE(Moving(game)) << "frozen while the link has the focus";
        platform::PushWindowMessage({platform::WindowMessageKind::FocusGained});
        game->RunPasses(2);
        EXPECT_EQ(GetPaused(), 0);
        EXPECT_TRUE(Moving(game));
        EXPECT_EQ(game.Screen(), "_MainFrame");

        // Minimised, only the restore ends the pause.
        game.Keys({kEnter});
        // The sink keeps its earlier entry, so the second link makes two. Enter alone opens it
        // because the label still has the focus.
        ASSERT_EQ(sink.opened.size(), 2u);
        platform::PushWindowMessage({platform::WindowMessageKind::Minimised});
        game->RunPasses(2);
        // The same message ended the first pause; the Minimised before it is what makes it
        // insufficient now.
        platform::PushWindowMessage({platform::WindowMessageKind::FocusGained});
        game->RunPasses(2);
        EXPECT_EQ(GetPaused(), 1);
        platform::PushWindowMessage({platform::WindowMessageKind::Restored});
        game->RunPasses(2);
        EXPECT_EQ(GetPaused(), 0);
    }
    platform::SetLinkSink(nullptr);
}

// What the window manager does with a minimise request: nothing, or the
// minimise, reported as the system reports it.
class WindowManager final : public platform::MinimiseHandler {
public:
    explicit WindowManager(bool minimises) : minimises_(minimises) {}
    void Minimise(platform::Window& window) override
    {
        // Counts a request even when it is ignored, so the test can tell a request that was
        // refused from one never made.
        ++asked;
        if (minimises_)
            Report(window, platform::WindowEvent::Minimised, platform::WindowMessageKind::Minimised);
    }
    static void Report(platform::Window& window, platform::WindowEvent event, platform::WindowMessageKind kind)
    {
        // A change is told twice, to the window object and as a message for the program's passes,
        // so event and kind must name the same change.
        window.Notice(event);
        platform::PushWindowMessage({kind});
    }
    int asked = 0;

private:
    bool minimises_;
};

// After a link the pause ends by itself only if the window is neither minimised nor without focus.
// In the other cases it lasts until the matching message arrives.
TEST(LinksTest, APauseWhoseMinimiseNeverComesEndsInAWindowLeftUpAndFocused)
{
    using Event = platform::WindowEvent;
    using Kind = platform::WindowMessageKind;
    struct Case {
        const char* name;
        const char* fullScreen;
        bool minimises;
        bool focusLeaves; // the browser takes the focus
        // Whether the pause ends with time alone, with no window message to end it.
        bool resumes;
    };
    const Case cases[] = {
        {"window, minimise ignored", "0", false, false, true},
        {"full screen, minimise ignored", "1", false, false, true},
        {"window minimised: until the restore", "0", true, false, false},
        {"minimise ignored, the focus gone: until it comes back", "0", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::RecordingLinkSink sink;
        platform::SetLinkSink(&sink);
        WindowManager manager(c.minimises);
        // Set before the game starts and removed after it has ended, so the manager outlives its
        // use by the program.
        platform::SetMinimiseHandler(&manager);
        {
            Game game(WithSettings({{"fullscreen", c.fullScreen}}));
            platform::Window& window = *GetWindowHandle();
            game.Keys({kTab, kEnter});
            ASSERT_EQ(sink.opened.size(), 1u);
            EXPECT_EQ(manager.asked, 1);
            EXPECT_EQ(GetPaused(), 1);
            // Reported before the waiting starts, so that the focus is already gone when the time
            // for resuming comes.
            if (c.focusLeaves)
                WindowManager::Report(window, Event::FocusLost, Kind::FocusLost);
            // A slow window manager has its while.
            game->RunPasses(500 / testsupport::GameHarness::kPassMs);
            EXPECT_EQ(GetPaused(), 1);
            // Together with the 500 ms above this makes about 1,100 ms of passes. The pause must
            // outlast the first part and, where it resumes, be over by the end of the second.
            game->RunPasses(600 / testsupport::GameHarness::kPassMs);
            if (c.resumes) {
                EXPECT_EQ(GetPaused(), 0);
                EXPECT_EQ(GetMinimized(), 0);
                EXPECT_TRUE(Moving(game));
                // The link label has the focus still and answers Enter.
                game.Keys({kEnter});
                EXPECT_EQ(sink.opened.size(), 2u);
                // A pause that ended by itself must leave the next link able to start a new one.
                EXPECT_EQ(GetPaused(), 1);
            } else {
                EXPECT_EQ(GetPaused(), 1);
                EXPECT_FALSE(Moving(game));
                // Each case gets the message it waits for: Restored after a minimise, FocusGained
                // after a lost focus.
                if (c.minimises)
                    WindowManager::Report(window, Event::Restored, Kind::Restored);
                else
                    WindowManager::Report(window, Event::FocusGained, Kind::FocusGained);
                game->RunPasses(3);
                EXPECT_EQ(GetPaused(), 0);
                EXPECT_EQ(game.Screen(), "_MainFrame");
            }
        }
        platform::SetMinimiseHandler(nullptr);
        platform::SetLinkSink(nullptr);
    }
}

} // namespace
