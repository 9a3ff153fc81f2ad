// The high-score table and the name entry in the real program: the table as
// the file holds it at every show, its rows and places at both screen modes
// and the way back; the name entry after a finished game with its layout,
// the name stored at the rank the play screen kept and shown again after a
// restart, names with markup characters, the longest and the empty name,
// the Enter rules, the pointer on the name's frame and the Shift of letters
// typed at speed.
#include "game/PlayFixture.hpp"

#include "game/ProgressCode.hpp"
#include "screens/MenuFrame.hpp"
#include "screens/_HighScoreFrame.hpp"
#include "screens/_UserFrame.hpp"
#include "toolkit/Edit.hpp"
#include "toolkit/ListItem.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace playtest;
using Table = std::vector<std::pair<std::string, unsigned>>;

constexpr int kHome = 0xC7;

struct Mode {
    int width;
    int height;
};

std::string ModeName(const ::testing::TestParamInfo<Mode>& info)
{
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// Ten records, not in score order: the table shows them as stored.
const Table kStored = {{"Zed", 50},   {"Amy", 900},  {"Bo", 800},  {"Cy", 700},  {"Di", 600},
                       {"Ed", 500},   {"Flo", 400},  {"Gus", 300}, {"Hal", 200}, {"Ivy", 100}};
// 20 points (one solved pair) enter it at rank 5.
const Table kRanked = {{"A", 1000}, {"B", 900}, {"C", 800}, {"D", 700}, {"E", 600},
                       {"F", 10},   {"G", 9},   {"H", 8},   {"I", 7},   {"J", 6}};
constexpr int kRank = 5;

// Every frame of the class that is shown, top to bottom.
template <typename T>
std::vector<T*> Shown()
{
    std::vector<T*> found;
    Frame::WalkTree(Frame::GetRoot(), [&](Frame* frame) {
        if (auto* widget = dynamic_cast<T*>(frame); widget && widget->IsShown() == 1)
            found.push_back(widget);
        return frame->IsShown() == 1;
    });
    std::stable_sort(found.begin(), found.end(), [](T* a, T* b) { return a->GetAbsY() < b->GetAbsY(); });
    return found;
}

// The nth shown picture of that file (or of that file while not selected);
// null when there is none.
Picture* ShownPicture(const std::string& file, int nth = 0)
{
    const std::string path = menu::PicturePath(file);
    for (Picture* picture : Shown<Picture>())
        if ((picture->GetFile() == path || picture->GetInactiveFile() == path) && nth-- == 0)
            return picture;
    return nullptr;
}

// The rows of the table as shown: name and score line.
Table ShownTable()
{
    Table table;
    for (const ListItem* row : Shown<ListItem>()) {
        const std::string score = row->GetCaptionLine(1);
        table.emplace_back(row->GetCaptionLine(0), score.size() > 2 ? std::stoul(score.substr(2)) : 0u);
        EXPECT_EQ(score.substr(0, 2), "$ ");
    }
    return table;
}

// What the table holds after the name went in at kRank: the rest moved one
// down, the last one out.
Table Entered(const std::string& name, unsigned score)
{
    Table table = kRanked;
    table.insert(table.begin() + kRank, {name, score});
    table.resize(10);
    return table;
}

PlaySetup EndOfGameSetup(int width = 800, int height = 600)
{
    PlaySetup setup;
    setup.width = width;
    setup.height = height;
    setup.settings = {{"GameLoadKey", GetLevelKey(60)}};
    setup.levels[60] = Level{{"3.3", "III"}};
    setup.highScores = HighScores(kRanked);
    return setup;
}

// Level 60 solved with one push for 20 points: the name entry follows.
void FinishAGame(PlayGame& play)
{
    play.LoadLastGroup();
    play.Push(kRight);
    ASSERT_GE(play.RunUntil([&] { return play.game().Screen() != _EditorFrame::kName; }), 0);
    ASSERT_EQ(play.game().Screen(), _UserFrame::kName);
    play->RunPasses(2);
}

Edit* NameField()
{
    const std::vector<Edit*> edits = Shown<Edit>();
    return edits.size() == 1 ? edits[0] : nullptr;
}

class HighScoreModeTest : public ::testing::TestWithParam<Mode> {};

INSTANTIATE_TEST_SUITE_P(BothModes, HighScoreModeTest, ::testing::Values(Mode{800, 600}, Mode{1024, 768}), ModeName);

TEST_P(HighScoreModeTest, TheTableShowsTheFileAsItStandsAtEveryShow)
{
    const int w = GetParam().width;
    const int h = GetParam().height;
    PlaySetup setup;
    setup.width = w;
    setup.height = h;
    setup.highScores = HighScores(kStored);
    PlayGame play(setup);
    Game& game = play.game();
    game.Keys({kDown, kDown, kDown, kEnter});
    ASSERT_EQ(game.Screen(), _HighScoreFrame::kName);
    play->RunPasses(1);
    EXPECT_EQ(ShownTable(), kStored) << "in record order";
    SaveFrameFor(*play, "highscores-" + std::to_string(w) + "x" + std::to_string(h));

    // Three looks, no row to pick; the title, the table and BACK in their
    // places, BACK the only focus.
    const std::vector<ListItem*> rows = Shown<ListItem>();
    ASSERT_EQ(rows.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const std::string fill = rows[i]->GetCaptionPicture();
        if (i >= 3)
            EXPECT_EQ(fill, menu::PicturePath(i <= 6 ? "blue_gradient.bmp" : "green_gradient.bmp"));
        else
            EXPECT_TRUE(fill.empty() || fill == menu::PicturePath("yellow_gradient.bmp")) << fill;
        EXPECT_EQ(rows[i]->GetCaptionAlign(), 4);
        EXPECT_EQ(rows[i]->GetEnabled(), 0);
        EXPECT_EQ(rows[i]->GetTabStop(), 0);
        EXPECT_EQ(rows[i]->GetParent(), rows[0]->GetParent());
        EXPECT_LT(rows[i]->GetAbsY() + rows[i]->GetHeight(), h - 75) << "above BACK";
    }
    const Frame* list = rows[0]->GetParent();
    EXPECT_EQ(list->GetAbsX(), w / 7);
    EXPECT_EQ(list->GetAbsY(), 60);
    const Picture* title = ShownPicture("high_scores.bmp");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetLeft(), w / 2 - 135);
    EXPECT_EQ(title->GetTop(), 15);
    Picture* back = ShownPicture("back_unactive.bmp");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetLeft(), w / 2 - 85);
    EXPECT_EQ(back->GetTop(), h - 75);
    EXPECT_EQ(Frame::GetFocusFrame(), back);

    // Changed behind the game's back: the next show reads it again.
    Table changed = kStored;
    changed[9] = {"New", 5};
    testsupport::WriteText(play->DataDir() + "/scores/highscore.xml", HighScores(changed));
    EXPECT_EQ(ShownTable(), kStored);
    game.Keys({kEnter});
    ASSERT_EQ(game.Screen(), "_MainFrame");
    game.Keys({kDown, kDown, kDown, kEnter});
    EXPECT_EQ(ShownTable(), changed);

    // Without a file every record is there, empty, with 0.
    std::filesystem::remove(play->DataDir() + "/scores/highscore.xml");
    game.Keys({kPadEnter});
    ASSERT_EQ(game.Screen(), "_MainFrame");
    game.Keys({kDown, kDown, kDown, kEnter});
    EXPECT_EQ(ShownTable(), Table(10, {"", 0u}));
    const Picture* backAgain = ShownPicture("back_unactive.bmp");
    ASSERT_NE(backAgain, nullptr);
    play.ClickOn(backAgain);
    EXPECT_EQ(game.Screen(), "_MainFrame");
    EXPECT_TRUE(play->Boxes().empty());
}

TEST_P(HighScoreModeTest, TheNameGoesInAtTheKeptRankAndStaysAfterARestart)
{
    const int w = GetParam().width;
    const int h = GetParam().height;
    PlayGame play(EndOfGameSetup(w, h));
    Game& game = play.game();
    FinishAGame(play);
    EXPECT_EQ(_EditorFrame::GetSavedRank(), kRank);

    // From top to bottom, all centred: NAME, the field in its frame, SCORE,
    // the score in its frame, ACCEPT; the field has the focus.
    Edit* field = NameField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(Frame::GetFocusFrame(), field);
    EXPECT_EQ(field->GetMaxLength(), 10);
    const Label* name = FindLabel("NAME");
    const Label* scoreName = FindLabel("SCORE");
    const Label* score = FindLabel("$ 20");
    const Picture* nameFrame = ShownPicture("register_edit.bmp", 0);
    const Picture* scoreFrame = ShownPicture("register_edit.bmp", 1);
    const Picture* accept = ShownPicture("accept_unactive.bmp");
    ASSERT_TRUE(name && scoreName && score && nameFrame && scoreFrame && accept);
    const std::vector<const Frame*> column = {name, nameFrame, scoreName, scoreFrame, accept};
    for (std::size_t i = 0; i < column.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(column[i]->GetLeft(), (w - column[i]->GetWidth()) / 2);
        if (i > 0) {
            EXPECT_GT(column[i]->GetTop(), column[i - 1]->GetTop());
        }
    }
    const int half = (h - 75) / 2;
    EXPECT_EQ(nameFrame->GetTop(), half - 100);
    EXPECT_EQ(field->GetLeft(), nameFrame->GetLeft() + 15);
    EXPECT_EQ(field->GetTop(), nameFrame->GetTop() + 10);
    EXPECT_EQ(score->GetTop(), half + 60);
    EXPECT_EQ(score->GetLeft(), (w - score->GetWidth()) / 2);
    EXPECT_EQ(accept->GetTop(), half + 140);
    const std::string mode = std::to_string(w) + "x" + std::to_string(h);

    game.Type("Kim");
    EXPECT_EQ(field->GetTextWithoutLastChar(), "Kim");
    SaveFrameFor(*play, "name-entry-" + mode);
    game.Keys({kEnter});
    ASSERT_EQ(game.Screen(), _HighScoreFrame::kName);
    EXPECT_EQ(ShownTable(), Entered("Kim", 20));
    SaveFrameFor(*play, "highscores-after-game-" + mode);
    Table file = Entered("Kim", 20);
    file.emplace_back("J", 20u);
    EXPECT_EQ(FileTable(play->DataDir()), file);

    game.Restart();
    game.Keys({kDown, kDown, kDown, kEnter});
    ASSERT_EQ(game.Screen(), _HighScoreFrame::kName);
    EXPECT_EQ(ShownTable(), Entered("Kim", 20));
    EXPECT_TRUE(play->Boxes().empty());
}

TEST(HighScoreScreensTest, NamesAreStoredAndShownAsTyped)
{
    enum class Confirm { FieldEnter, FieldPadEnter, AcceptClick, AcceptEnter };
    struct Case {
        const char* name;
        std::string typed;
        std::string stored;
        Confirm confirm;
    };
    const Case cases[] = {
        {"markup characters", "&<\"a\"", "&<\"a\"", Confirm::FieldEnter},
        {"no eleventh character", "abcdefghijk", "abcdefghij", Confirm::FieldPadEnter},
        {"empty", "", "", Confirm::AcceptClick},
        {"blanks kept", " x ", " x ", Confirm::AcceptEnter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayGame play(EndOfGameSetup());
        Game& game = play.game();
        FinishAGame(play);
        game.Type(c.typed);
        ASSERT_NE(NameField(), nullptr);
        EXPECT_EQ(NameField()->GetTextWithoutLastChar(), c.stored);
        switch (c.confirm) {
        case Confirm::FieldEnter:
            game.Keys({kEnter});
            break;
        case Confirm::FieldPadEnter:
            game.Keys({kPadEnter});
            break;
        case Confirm::AcceptClick:
            play.ClickOn(ShownPicture("accept_unactive.bmp"));
            break;
        case Confirm::AcceptEnter:
            game.Keys({kTab});
            ASSERT_EQ(Frame::GetFocusFrame(), ShownPicture("accept_unactive.bmp"));
            game.Keys({kEnter});
            break;
        }
        ASSERT_EQ(game.Screen(), _HighScoreFrame::kName);
        EXPECT_EQ(ShownTable(), Entered(c.stored, 20));
        EXPECT_EQ(FileTable(play->DataDir())[kRank], std::make_pair(c.stored, 20u));
        game.Restart();
        game.Keys({kDown, kDown, kDown, kEnter});
        EXPECT_EQ(ShownTable()[kRank], std::make_pair(c.stored, 20u)) << "read back from the file";
    }
}

TEST(HighScoreScreensTest, EnterBesideALowerKeyAndThePointerOnTheNamesFrame)
{
    PlayGame play(EndOfGameSetup());
    Game& game = play.game();
    FinishAGame(play);
    Edit* field = NameField();
    ASSERT_NE(field, nullptr);
    game.Type("ab");
    game.Keys({kHome});
    ASSERT_EQ(field->GetCursorPosition(), 0);

    // A click on the frame beside the field: the cursor to the end.
    const Picture* nameFrame = ShownPicture("register_edit.bmp");
    game.ClickAt(nameFrame->GetAbsX() + 5, nameFrame->GetAbsY() + 5);
    EXPECT_EQ(field->GetCursorPosition(), 2);

    // The pointer over the frame gives the field the focus back.
    game.Keys({kTab});
    Picture* accept = ShownPicture("accept_unactive.bmp");
    ASSERT_EQ(Frame::GetFocusFrame(), accept);
    play.PointAt(nameFrame->GetAbsX() + 5, nameFrame->GetAbsY() + 5);
    play->RunPasses(2);
    EXPECT_EQ(Frame::GetFocusFrame(), field);
    EXPECT_EQ(field->GetActive(), 1);
    play.PointAway();
    play->RunPasses(2);

    // Escape (code 1) struck with Enter: that pass ignores the Enter.
    game->PressKey(kEscape);
    game->PressKey(kEnter);
    game->RunPasses(1);
    game->ReleaseKey(kEscape);
    game->ReleaseKey(kEnter);
    game->RunPasses(3);
    EXPECT_EQ(game.Screen(), _UserFrame::kName);
    game.Keys({kEnter});
    ASSERT_EQ(game.Screen(), _HighScoreFrame::kName);
    EXPECT_EQ(ShownTable(), Entered("ab", 20));
}

// Keys as fast typing strikes them: each step presses or releases a key, or
// runs passes; everything between two passes reaches the program together.
TEST(HighScoreScreensTest, ALetterTakesTheShiftHeldWhenItWentDown)
{
    constexpr int kRightShift = 0x36;
    constexpr int kBackspace = 0x0E;
    const int a = KeyFor('a').first;
    const int z = KeyFor('z').first;
    struct Step {
        enum { Down, Up, Passes } what;
        int value;
    };
    const auto down = [](int key) { return Step{Step::Down, key}; };
    const auto up = [](int key) { return Step{Step::Up, key}; };
    const Step pass{Step::Passes, 1};
    // Shift and the letter pressed before one pass, the letter let go
    // before it too and Shift after the next one.
    const auto quick = [&](char c) {
        const int key = KeyFor(static_cast<char>(c | 0x20)).first;
        std::vector<Step> steps;
        if (c < 'a')
            steps.push_back(down(kLeftShift));
        steps.insert(steps.end(), {down(key), up(key), pass});
        if (c < 'a')
            steps.push_back(up(kLeftShift));
        return steps;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::string typed;
    };
    std::vector<Step> word;
    for (char c : std::string("Auditor")) {
        const std::vector<Step> steps = quick(c);
        word.insert(word.end(), steps.begin(), steps.end());
    }
    const Case cases[] = {
        {"Shift and a letter pressed and let go between two passes",
         {down(kLeftShift), down(a), up(a), up(kLeftShift)}, "A"},
        {"the same with a letter whose code is above Shift's", {down(kLeftShift), down(z), up(z), up(kLeftShift)}, "Z"},
        {"Shift let go in the pass after the letter",
         {down(kLeftShift), pass, down(a), up(a), pass, up(kLeftShift)}, "A"},
        {"the same with the right Shift and a higher code",
         {down(kRightShift), pass, down(z), up(z), pass, up(kRightShift)}, "Z"},
        {"Shift let go while the letter is still down",
         {down(kLeftShift), pass, down(a), pass, up(kLeftShift), pass, up(a)}, "A"},
        {"Shift pressed after the letter went down",
         {down(a), pass, down(kLeftShift), pass, up(a), pass, pass, up(kLeftShift)}, "a"},
        {"Shift tapped after the letter before the same pass", {down(a), up(a), down(kLeftShift), up(kLeftShift)}, "a"},
        {"a word typed at speed", word, "Auditor"},
    };
    PlayGame play(EndOfGameSetup());
    Game& game = play.game();
    FinishAGame(play);
    Edit* field = NameField();
    ASSERT_NE(field, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Step& step : c.steps) {
            if (step.what == Step::Down)
                game->PressKey(step.value);
            else if (step.what == Step::Up)
                game->ReleaseKey(step.value);
            else
                game->RunPasses(step.value);
        }
        game->RunPasses(3);
        ASSERT_EQ(game.Screen(), _UserFrame::kName);
        EXPECT_EQ(field->GetTextWithoutLastChar(), c.typed);
        while (!field->GetTextWithoutLastChar().empty())
            game.Keys({kBackspace});
    }
}

// A folder or a pipe where the high-score file belongs reads as no table;
// the first save puts it aside and writes the table, so the score of a game
// lost on time is in the table the next start shows.
TEST(HighScoreScreensTest, AGameOverScoreIsKeptWhenAFolderOrAPipeStoodInPlaceOfTheFile)
{
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"an empty folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
        {"a folder holding a file",
         [](const std::string& path) {
             std::filesystem::create_directory(path);
             testsupport::WriteText(path + "/kept.xml", HighScores(kRanked));
         }},
        {"a pipe", &testsupport::MakePipe},
    };
    Table shown(10, {"", 0u});
    shown[0] = {"Kim", 20};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testsupport::ScopedDeadline deadline(120);
        PlaySetup setup;
        // The 2s meet after one push right; the 1s stay, and the clock runs
        // out.
        setup.levels[1] = Level{{"........", "1..1.2.2", "IIIIIIII"}, "down", 0, 3};
        setup.prepare = [&c](const std::string& dir) {
            std::filesystem::remove(dir + "/scores/highscore.xml");
            c.make(dir + "/scores/highscore.xml");
        };
        PlayGame play(setup);
        Game& game = play.game();
        play.NewGame();
        _Block::SetLives(0);
        play.Select(5, 1);
        play.Push(kRight);
        ASSERT_GE(play.RunUntil([] { return _BlockStatistic::GetScore() == 20u; }, 150), 0);
        ASSERT_GE(play.RunUntil([] { return Overlay() == "GAME| |OVER..."; }, 400), 0);
        ASSERT_GE(play.RunUntil([&] { return game.Screen() != _EditorFrame::kName; }, kPausePasses + 10), 0);
        ASSERT_EQ(game.Screen(), _UserFrame::kName);
        play->RunPasses(2);
        game.Type("Kim");
        game.Keys({kEnter});
        ASSERT_EQ(game.Screen(), _HighScoreFrame::kName);
        EXPECT_EQ(ShownTable(), shown);
        const std::string scores = play->DataDir() + "/scores/";
        EXPECT_EQ(testsupport::ListDir(scores), "highscore.xml highscore.xml.unreadable");
        EXPECT_FALSE(std::filesystem::is_regular_file(scores + "highscore.xml.unreadable")) << "the thing itself";

        game.Restart();
        game.Keys({kDown, kDown, kDown, kEnter});
        ASSERT_EQ(game.Screen(), _HighScoreFrame::kName);
        EXPECT_EQ(ShownTable(), shown);
        EXPECT_TRUE(play->Boxes().empty());
    }
}

// The program ends while the name entry is shown: the table stays whole
// with the final score at the rank and no name.
TEST(HighScoreScreensTest, QuittingOnTheNameEntryKeepsTheTableWhole)
{
    PlayGame play(EndOfGameSetup());
    FinishAGame(play);
    play.game().Type("lost");
    const std::string dir = play->DataDir();
    EXPECT_EQ(play->Quit(), 0);
    Table file = Entered("", 20);
    file.emplace_back("J", 20u);
    EXPECT_EQ(FileTable(dir), file);
}

TEST(HighScoreScreensTest, AChangeToAScreenNobodyRegisteredFailsAndTheScreenComesBack)
{
    Game game;
    Sheet* menuScreen = Sheet::Find("_MainFrame");
    ASSERT_NE(menuScreen, nullptr);
    EXPECT_NONFATAL_FAILURE(menu::Transition(menuScreen, "_MainFrame", "_NoSuchFrame"),
                            "\"_NoSuchFrame\", which is not registered");
    game->RunPasses(2);
    EXPECT_EQ(game.Screen(), "_MainFrame");
    game.Keys({kDown, kDown, kDown, kEnter});
    EXPECT_EQ(game.Screen(), _HighScoreFrame::kName) << "the menu answers";
}

} // namespace
