// The real program on the play screen, through the harness: small levels
// written into the data copy from rows of text, and the high-score file and
// the settings as a test needs them. Rows of a level:
//   '.' empty cell   '#' wall   '0'..'9' number block   'I' iron block
//   'T' teleport source (pair 1)   'D' its destination   '*' bomb
#pragma once

#include "PlayScreenState.hpp"

#include "game/_Block.hpp"
#include "game/_BlockStatistic.hpp"
#include "game/_EditorFrame.hpp"
#include "game/_MessageBox.hpp"
#include "game/_Timer.hpp"
#include "platform/Input.hpp"
#include "screens/ScreenFixture.hpp"
#include "support/TempDir.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/Label.hpp"
#include "toolkit/Picture.hpp"
#include "toolkit/Sheet.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace playtest {

using namespace screentest;
using namespace playscreen;

inline constexpr int kSelect = 0x39;
inline constexpr int kPause = 0xC5;
// The overlay's pause: 5000 ms at 13 ms a pass.
inline constexpr int kPausePasses = 5000 / testsupport::GameHarness::kPassMs;

struct Level {
    std::vector<std::string> rows;
    const char* gravity = "down";
    int minutes = 2;
    int seconds = 0;
    int checksum = 0;
    // Of every bomb, in tenths of a second.
    int fuse = 30;
};

inline std::string LevelXml(int n, const Level& level)
{
    const std::string id = std::to_string(n);
    std::string xml = "<?xml version=\"1.0\"?>\n<Level>\n";
    xml += "\t<Header ID=\"Header_Level_" + id + "\" Block_Type=\"_Info\" MAX_BLOCK_X=\"" +
           std::to_string(level.rows[0].size()) + "\" MAX_BLOCK_Y=\"" + std::to_string(level.rows.size()) + "\"/>\n";
    for (std::size_t x = 0; x < level.rows[0].size(); ++x)
        for (std::size_t y = 0; y < level.rows.size(); ++y) {
            const char c = level.rows[y][x];
            const std::string cell =
                "\t<Cell ID=\"Level_" + id + "_" + std::to_string(x) + "_" + std::to_string(y) + "_\" Block_Type=";
            if (c == '.')
                xml += cell + "\"_FlyBlock\"/>\n";
            else if (c >= '0' && c <= '9')
                xml += cell + "\"_NumberBlock\" Number=\"" + std::string(1, c) + "\"/>\n";
            else if (c == 'I')
                xml += cell + "\"_IronBlock\" Type=\"0\"/>\n";
            else if (c == '*')
                xml += cell + "\"_BombBlock\" Bomb_Timer=\"" + std::to_string(level.fuse) + "\"/>\n";
            else if (c == 'T' || c == 'D')
                xml += cell + "\"_TeleBlock\" Tele_Type=\"" + (c == 'T' ? "source" : "destination") +
                       "\" Tele_Number=\"" + (c == 'T' ? "1" : "2") + "\"/>\n";
        }
    xml += "\t<Timer ID=\"Timer_Level_" + id + "\" Block_Type=\"_Timer\" Timer_Hour=\"0\" Timer_Minute=\"" +
           std::to_string(level.minutes) + "\" Timer_Second=\"" + std::to_string(level.seconds) + "\"/>\n";
    xml += "\t<Gravity ID=\"Gravitation_Level_" + id + "\" Block_Type=\"_Gravitation\" Gravitation_Side=\"" +
           level.gravity + "\"/>\n";
    xml += "\t<Control ID=\"Control_Level_" + id + "\" Block_Type=\"_ControlSum\" CHECK_SUM=\"" +
           std::to_string(level.checksum) + "\"/>\n</Level>\n";
    return xml;
}

// The ten ranked records (record 10 empty) in the game's file form.
inline std::string HighScores(const std::vector<std::pair<std::string, unsigned>>& table)
{
    std::string xml = "<?xml version=\"1.0\" ?><Root>";
    for (std::size_t i = 0; i <= 10; ++i) {
        const std::string tag = "Gamer_" + std::to_string(i);
        const std::string name = i < table.size() ? table[i].first : "";
        const unsigned score = i < table.size() ? table[i].second : 0;
        xml += "\n\t<" + tag + "Info ID=\"" + tag + "\" Gamer_Name=\"" + name + "\" Gamer_Score=\"" +
               std::to_string(score) + "\" />";
    }
    return xml + "\n</Root>";
}

struct PlaySetup {
    std::vector<std::pair<std::string, std::string>> settings;
    std::map<int, Level> levels;
    // The whole high-score file; empty keeps the shipped one.
    std::string highScores;
    // The screen mode.
    int width = 800;
    int height = 600;
    // Runs last on the data copy (to remove or spoil a file); gets its
    // directory.
    std::function<void(const std::string& dataDir)> prepare;
};

inline testsupport::HarnessOptions Options(const PlaySetup& setup)
{
    testsupport::HarnessOptions options;
    options.prepare = [setup](const std::string& dir) {
        std::vector<std::pair<std::string, std::string>> settings = setup.settings;
        settings.emplace_back("size_x", std::to_string(setup.width));
        settings.emplace_back("size_y", std::to_string(setup.height));
        const std::string path = dir + "/settings.xml";
        std::string text = ReadText(path);
        for (const auto& [key, value] : settings)
            text = std::regex_replace(text, std::regex(" " + key + "=\"[^\"]*\""), " " + key + "=\"" + value + "\"");
        testsupport::WriteText(path, text);
        for (const auto& [n, level] : setup.levels)
            testsupport::WriteText(dir + "/levels/Level_" + std::to_string(n) + ".xml", LevelXml(n, level));
        if (!setup.highScores.empty())
            testsupport::WriteText(dir + "/scores/highscore.xml", setup.highScores);
        if (setup.prepare)
            setup.prepare(dir);
    };
    return options;
}

// The records of the high-score file in order, as name (unescaped) and
// score.
inline std::vector<std::pair<std::string, unsigned>> FileTable(const std::string& dataDir)
{
    std::vector<std::pair<std::string, unsigned>> table;
    const std::string text = ReadText(dataDir + "/scores/highscore.xml");
    const std::regex record("Gamer_Name=\"([^\"]*)\" Gamer_Score=\"([0-9]+)\"");
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (auto it = std::sregex_iterator(text.begin(), text.end(), record); it != std::sregex_iterator(); ++it) {
        std::string name = (*it)[1];
        for (const auto& [entity, character] : entities)
            name = std::regex_replace(name, std::regex(entity), character);
        table.emplace_back(name, static_cast<unsigned>(std::stoul((*it)[2])));
    }
    return table;
}

inline std::vector<Picture*> Buttons()
{
    return {Play().picture_button_retry, Play().picture_button_load, Play().picture_button_main,
            Play().picture_button_exit};
}

// The pixel in the middle of a frame, as drawn.
inline std::uint32_t MiddlePixel(testsupport::GameHarness& game, const Frame* frame)
{
    return game.PixelAt(frame->GetAbsX() + frame->GetWidth() / 2, frame->GetAbsY() + frame->GetHeight() / 2);
}

// The program started on the main menu.
class PlayGame {
public:
    explicit PlayGame(const PlaySetup& setup)
        : game_(Options(setup))
    {
    }

    testsupport::GameHarness& operator*() { return *game_; }
    testsupport::GameHarness* operator->() { return &*game_; }
    Game& game() { return game_; }

    // Passes until the condition holds (at most the limit); how many, -1
    // when it never held.
    int RunUntil(const std::function<bool()>& condition, int limit = 2000)
    {
        for (int i = 0; i < limit; ++i) {
            if (condition())
                return i;
            game_->RunPasses(1);
        }
        return condition() ? limit : -1;
    }
    // NEW GAME from the main menu, then the passes until the level plays.
    void NewGame()
    {
        ASSERT_EQ(game_.Screen(), "_MainFrame");
        game_.Keys({kEnter});
        ASSERT_EQ(game_.Screen(), _EditorFrame::kName);
        ASSERT_GE(WaitForLevel(), 0);
    }
    // LOAD GAME, the group of level 60 (Tab to its radio button, Enter),
    // LOAD.
    void LoadLastGroup()
    {
        game_.Keys({kDown, kEnter});
        ASSERT_EQ(game_.Screen(), "_LoadFrame");
        game_.Keys({kTab, kTab, kTab, kTab, kTab, kEnter, kTab, kEnter});
        ASSERT_EQ(game_.Screen(), _EditorFrame::kName);
        ASSERT_GE(WaitForLevel(), 0);
    }
    // The level loaded, its clock running and the loading overlay gone.
    int WaitForLevel()
    {
        return RunUntil([] {
            return _Block::IsLevelLoading() == 0 && _Block::GetGameRunning() == 1 && !Play().level_container;
        });
    }
    // The selection moved to the cell by the arrow keys, as a player moves
    // it.
    void Select(unsigned x, unsigned y)
    {
        while (_Block::GetSelectedX() < x)
            game_.Keys({kRight});
        while (_Block::GetSelectedX() > x)
            game_.Keys({kLeft});
        while (_Block::GetSelectedY() < y)
            game_.Keys({kDown});
        while (_Block::GetSelectedY() > y)
            game_.Keys({kUp});
    }
    // The select key held with a direction key struck, until the block
    // settles (the selection follows it).
    void Push(int direction)
    {
        game_->PressKey(kSelect);
        game_->RunPasses(1);
        game_->TapKey(direction);
        game_->RunPasses(30);
        game_->ReleaseKey(kSelect);
        game_->RunPasses(2);
    }
    // The pointer moved to a point as a mouse moves it: the travel, then
    // the place; seen from the next pass.
    void PointAt(int x, int y)
    {
        platform::PushMouseMove(x - pointerX_, y - pointerY_);
        game_->MoveMouseTo(x, y);
        pointerX_ = x;
        pointerY_ = y;
    }
    void PointAt(const Frame* frame)
    {
        PointAt(frame->GetAbsX() + frame->GetWidth() / 2, frame->GetAbsY() + frame->GetHeight() / 2);
    }
    // The pointer off every widget.
    void PointAway() { PointAt(5, 5); }
    // A press on the frame's middle and a release dx, dy away.
    void MousePush(const Frame* frame, int dx, int dy)
    {
        PointAt(frame);
        game_->RunPasses(2);
        game_->PressLeft();
        game_->RunPasses(1);
        PointAt(pointerX_ + dx, pointerY_ + dy);
        game_->RunPasses(1);
        game_->ReleaseLeft();
        game_->RunPasses(1);
        PointAway();
        game_->RunPasses(30);
    }
    // A click on the middle of a frame; the pointer goes off again.
    void ClickOn(const Frame* frame)
    {
        PointAt(frame);
        game_->RunPasses(2);
        game_->PressLeft();
        game_->RunPasses(1);
        game_->ReleaseLeft();
        game_->RunPasses(1);
        PointAway();
        game_->RunPasses(2);
    }

private:
    Game game_;
    // Where the game's start left the pointer.
    int pointerX_ = 790;
    int pointerY_ = 5;
};

} // namespace playtest
