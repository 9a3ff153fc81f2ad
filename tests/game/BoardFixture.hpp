// A board on the generated game data, driven pass by pass as the main loop
// drives it: the toolkit's dispatch, then the game step, on a virtual clock
// at 13 ms a pass. The board is drawn from rows of text:
//   '.' empty cell   '#' wall   '0'..'9' number block   'S' a solid block
//   (not movable, not enterable: stands for the iron kind)
// The game container is a Container under the desktop at (0, 0); the board
// origin is (0, 0), so cell (x, y) is at (32 x, 32 y).
//
// The board is played on the real play screen, whose widgets the fixture
// stands in with its own: the board container and a hidden score label
// always, the clock, the gravity picture and the message box when a test
// makes them. The screen owns them and deletes them when the board closes.
#pragma once

#include "PlayScreenState.hpp"

#include "game/_Block.hpp"
#include "game/_EditorFrame.hpp"
#include "game/_FlyBlock.hpp"
#include "game/_MessageBox.hpp"
#include "game/_NumberBlock.hpp"
#include "game/_Timer.hpp"
#include "shell/NumberText.hpp"
#include "toolkit/Label.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/GameWidgetFixture.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace boardtest {

using namespace widgettest;
using namespace playscreen;

constexpr int kLeftKey = 0xCB;
constexpr int kRightKey = 0xCD;
constexpr int kUpKey = 0xC8;
constexpr int kDownKey = 0xD0;
constexpr int kCtrl = 0x1D;
constexpr int kSpace = 0x39;
constexpr int kCell = 32;

inline std::string Sprite(const std::string& file)
{
    return XMLFile::ExpandPath("$CurrentDir\\$Sprite") + file;
}

inline std::string NumberSprite(int n, const std::string& suffix)
{
    return Sprite("skin1_sprite_block_" + std::to_string(n) + suffix);
}

// Not movable, not enterable, no animation.
class SolidBlock : public _Block {
public:
    SolidBlock(Frame* parent, const CellIndex& cell)
        : _Block(ObjectInfo("\\\\test::solid", "\\\\_Block*", "\\\\test", "_Block"), parent, cell.GetPixelX(),
                 cell.GetPixelY(), cell.GetZOrder(), Sprite("skin1_iron_block_0.bmp"))
    {
        cell_ = cell;
        SetType(kIron);
        SetEnterable(0);
        PutBlock(cell, this);
    }
};

class BoardFixture : public GameWidgetFixture {
protected:
    // False (and the test to be skipped) without generated data.
    bool OpenBoard(const std::vector<std::string>& rows, int gravity = _Block::kDown, Mode mode = Mode::Window32)
    {
        if (!OpenGame(mode))
            return false;
        SetLeftKey(kLeftKey);
        SetRightKey(kRightKey);
        SetUpKey(kUpKey);
        SetDownKey(kDownKey);
        SetFireKey(kCtrl);
        SetMoveBlocks(2);
        SetGravityBlocks(2);
        board = new Container(ObjectInfo("\\\\test::game_container", "\\\\Container*", "\\\\test", "Container"),
                              desktop.get(), 0, 0, 1, 800, 600);
        OpenPlayScreen();
        _Block::Init();
        _Block::SetGravitation(gravity);
        // No rows: an empty board of the size a run starts with.
        if (!rows.empty()) {
            _Block::SetBoardSize(static_cast<unsigned>(rows[0].size()), static_cast<unsigned>(rows.size()));
            for (unsigned x = 0; x < _Block::GetColumnCount(); ++x)
                for (unsigned y = 0; y < _Block::GetRowCount(); ++y)
                    Build(x, y, rows[y][x]);
        }
        _Block::SetGameRunning(1);
        // The pointer rests away from the board.
        MoveTo(700, 500);
        return true;
    }

    void CloseBoard()
    {
        if (skipped_)
            return;
        Frame::DeleteAllTimers();
        _Block::ClearGrid();
        // With its widgets, the board container among them.
        delete screen;
        screen = nullptr;
        board = nullptr;
        CloseGame();
    }

    // ---- the play screen
    void OpenPlayScreen()
    {
        screen = new _EditorFrame(ObjectInfo("\\\\test::_EditorFrame", "\\\\_EditorFrame*", "\\\\test", "_EditorFrame"),
                                  nullptr);
        Play().desktop = desktop.get();
        Play().game_container = board;
        Label* score = new Label(ObjectInfo("\\\\test::_score_total", "\\\\Label*", "\\\\test", "Label"),
                                 desktop.get(), 415, 25, 3, "0");
        score->Show(0);
        scoreShows_ = 0;
        score->SetEvent(kEventChange, EventInfo([](void*) { ++scoreShows_; }, nullptr));
        Play()._score_total = score;
    }
    // The clock of the play screen, stopped at the time given.
    _Timer* MakeClock(unsigned hours, unsigned minutes, unsigned seconds)
    {
        Play()._timer = new _Timer(ObjectInfo("\\\\test::_timer", "\\\\_Timer*", "\\\\test", "_Timer"), desktop.get(),
                                   245, 28, 100, hours, minutes, seconds);
        return Play()._timer;
    }
    _MessageBox* MakeMessageBox()
    {
        Play()._message_box = new _MessageBox(
            ObjectInfo("\\\\test::_message_box", "\\\\_MessageBox*", "\\\\test", "_MessageBox"), desktop.get(),
            "message", _MessageBox::kYesNo);
        // The hidden "Yes" took the focus.
        Frame::SetFocusFrame(nullptr);
        return Play()._message_box;
    }
    // An overlay standing where the loading overlay stands.
    void PlantOverlay()
    {
        Play().level_container = new Container(
            ObjectInfo("\\\\test::level_container", "\\\\Container*", "\\\\test", "Container"), desktop.get(), 232,
            250, 10000, 335, 100);
        Play().level_show_load = new Label(ObjectInfo("\\\\test::level_show_load", "\\\\Label*", "\\\\test", "Label"),
                                           Play().level_container, 170, 15, 3, "LOADING...");
    }
    // The score the play screen shows, and how often it was shown anew.
    static int ShownScore() { return StrToInt(Play()._score_total->GetCaption()); }
    static int ScoreShows() { return scoreShows_; }

    // A block built the way the level reader builds it.
    _Block* Build(unsigned x, unsigned y, char c)
    {
        const CellIndex cell(CellIndex::Pair{x, y});
        _Block* block = nullptr;
        if (c == '.') {
            auto* fly = new _FlyBlock(ObjectInfo("\\\\test::_flyblock", "\\\\_FlyBlock*", "\\\\test", "_FlyBlock"),
                                      board, cell.GetPixelX(), cell.GetPixelY(), cell.GetZOrder(),
                                      Sprite("skin1_fly_block.bmp"), cell);
            fly->Complete();
            block = fly;
        } else if (c >= '0' && c <= '9') {
            const int n = c - '0';
            block = new _NumberBlock(
                ObjectInfo("\\\\test::_numberblock", "\\\\_NumberBlock*", "\\\\test", "_NumberBlock"), board,
                cell.GetPixelX(), cell.GetPixelY(), cell.GetZOrder(), NumberSprite(n, ".bmp"), cell, n);
            block->BeginUpdate(1);
            block->SetInactiveFile(NumberSprite(n, ".bmp"));
            block->SetActiveFile(NumberSprite(n, "_active.bmp"));
            block->EndUpdate();
            block->SetEvent(kEventKeyboard, EventInfo(&_Block::OnKey, block));
        } else if (c == 'S') {
            block = new SolidBlock(board, cell);
            block->SetEvent(kEventKeyboard, EventInfo(&_Block::OnKey, block));
        }
        return block;
    }

    static _Block* At(unsigned x, unsigned y) { return _Block::GetBoardBlock(x, y); }
    static _NumberBlock* NumberAt(unsigned x, unsigned y) { return dynamic_cast<_NumberBlock*>(At(x, y)); }

    // The board as rows of text again ('.', '#', digits, 'S').
    static std::vector<std::string> Rows()
    {
        std::vector<std::string> rows(_Block::GetRowCount(), std::string(_Block::GetColumnCount(), '#'));
        for (unsigned y = 0; y < _Block::GetRowCount(); ++y)
            for (unsigned x = 0; x < _Block::GetColumnCount(); ++x) {
                const _Block* block = At(x, y);
                if (!block)
                    continue;
                if (const auto* number = dynamic_cast<const _NumberBlock*>(block))
                    rows[y][x] = static_cast<char>('0' + number->GetNumber());
                else
                    rows[y][x] = block->GetType() == _Block::kFly ? '.' : 'S';
            }
        return rows;
    }

    // Every block stands where its cell says, in its cell's grid entry.
    static void ExpectConsistent()
    {
        for (unsigned y = 0; y < _Block::GetRowCount(); ++y)
            for (unsigned x = 0; x < _Block::GetColumnCount(); ++x)
                if (const _Block* block = At(x, y)) {
                    EXPECT_EQ(block->GetCell().GetX(), x);
                    EXPECT_EQ(block->GetCell().GetY(), y);
                }
    }

    // Makes the block the selected, focused and highlighted one.
    static void SelectBlock(unsigned x, unsigned y)
    {
        _Block::SetSelectedCell(x, y);
        At(x, y)->Select(1);
    }

    // One pass of the dispatch as the main loop runs it, without the game
    // step, noting the game's sounds asked for before the sound update.
    void Dispatch()
    {
        platform::PumpEvents();
        clock.Advance(13);
        desktop->HandlerEvents();
        NoteSounds();
        DirectMedia::Update();
    }
    // One pass of the main loop: the dispatch, then the game step.
    void Step()
    {
        Dispatch();
        _Block::Tick();
    }
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i)
            Step();
    }
    // Passes until the block rests (at most the limit).
    void StepsUntilIdle(const _Block* block, int limit = 200)
    {
        for (int i = 0; i < limit && block->GetIdle() != 1; ++i)
            Step();
    }

    // Whether the game sound was asked for (a first play, or a replay of
    // the shared sound) in a Dispatch since the last call.
    bool TakeSound(const std::string& file)
    {
        const bool asked = asked_[file];
        asked_[file] = false;
        return asked;
    }

    Container* board = nullptr;
    _EditorFrame* screen = nullptr;

private:
    static inline int scoreShows_ = 0;
    void NoteSounds()
    {
        for (const char* file : {"block_delete.wav"}) {
            const auto found = DirectMedia::GetEntries().find(XMLFile::ExpandPath("$CurrentDir\\$Sound") + file);
            if (found == DirectMedia::GetEntries().end()) {
                seen_[file] = false;
                continue;
            }
            if (!seen_[file] || found->second->state == SoundEntry::kReplay)
                asked_[file] = true;
            seen_[file] = true;
        }
    }

    std::map<std::string, bool> seen_;
    std::map<std::string, bool> asked_;
};

} // namespace boardtest
