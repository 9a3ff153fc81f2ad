// The board fixture with the bomb, iron and teleport kinds, built the way
// the level reader builds them. Besides the board fixture's letters:
//   'I' iron block   'B' bomb (fuse of the fixture's fuse)
//   'T' teleport source (pair number 1)   'D' teleport destination (2)
// The teleports are linked once the board is built.
#pragma once

#include "BoardFixture.hpp"

#include "game/_BombBlock.hpp"
#include "game/_IronBlock.hpp"
#include "game/_TeleBlock.hpp"

#include <string>
#include <vector>

namespace boardtest {

class KindsFixture : public BoardFixture {
protected:
    bool OpenKinds(const std::vector<std::string>& rows, int gravity = _Block::kDown, Mode mode = Mode::Window32)
    {
        std::vector<std::string> plain = rows;
        for (std::string& row : plain)
            for (char& c : row)
                if (c == 'I' || c == 'B' || c == 'T' || c == 'D')
                    c = '#';
        if (!OpenBoard(plain, gravity, mode))
            return false;
        // Column by column, each from the top: the reader's order.
        for (unsigned x = 0; x < _Block::GetColumnCount(); ++x)
            for (unsigned y = 0; y < _Block::GetRowCount(); ++y)
                BuildKind(x, y, rows[y][x]);
        _TeleBlock::LinkDestinations();
        return true;
    }

    _Block* BuildKind(unsigned x, unsigned y, char c)
    {
        const CellIndex cell(CellIndex::Pair{x, y});
        _Block* block = nullptr;
        if (c == 'I') {
            block = new _IronBlock(ObjectInfo("\\\\test::_ironblock", "\\\\_IronBlock*", "\\\\test", "_IronBlock"),
                                   board, cell.GetPixelX(), cell.GetPixelY(), cell.GetZOrder(),
                                   Sprite("skin1_iron_block_0.bmp"), cell);
            block->BeginUpdate(1);
            block->SetInactiveFile(Sprite("skin1_iron_block_0.bmp"));
            block->SetActiveFile(Sprite("skin1_iron_block_0_active.bmp"));
            block->EndUpdate();
        } else if (c == 'B') {
            auto* bomb = new _BombBlock(ObjectInfo("\\\\test::_bombblock", "\\\\_BombBlock*", "\\\\test", "_BombBlock"),
                                        board, cell.GetPixelX(), cell.GetPixelY(), cell.GetZOrder(),
                                        Sprite("skin1_bomb_block.bmp"), cell);
            bomb->BeginUpdate(1);
            bomb->SetInactiveFile(Sprite("skin1_bomb_block.bmp"));
            bomb->SetActiveFile(Sprite("skin1_bomb_block_active.bmp"));
            bomb->SetTimer(fuse, 1);
            bomb->EndUpdate();
            block = bomb;
        } else if (c == 'T' || c == 'D') {
            const char* suffix = c == 'T' ? "1" : "1a";
            auto* tele = new _TeleBlock(ObjectInfo("\\\\test::_teleblock", "\\\\_TeleBlock*", "\\\\test", "_TeleBlock"),
                                        board, cell.GetPixelX(), cell.GetPixelY(), cell.GetZOrder(),
                                        Sprite(std::string("skin1_tele_block") + suffix + ".bmp"), cell);
            tele->BeginUpdate(1);
            tele->SetTeleType(c == 'T' ? _TeleBlock::kSource : _TeleBlock::kDestination);
            tele->SetTeleNumber(c == 'T' ? 1 : 2);
            tele->SetInactiveFile(Sprite(std::string("skin1_tele_block") + suffix + ".bmp"));
            tele->SetActiveFile(Sprite(std::string("skin1_tele_block") + suffix + "_active.bmp"));
            tele->EndUpdate();
            block = tele;
        } else {
            return nullptr;
        }
        block->SetEvent(kEventKeyboard, EventInfo(&_Block::OnKey, block));
        return block;
    }

    template <typename Kind>
    static Kind* KindAt(unsigned x, unsigned y)
    {
        return dynamic_cast<Kind*>(At(x, y));
    }

    // The board as rows of text, with the letters of the kinds.
    static std::vector<std::string> KindRows()
    {
        std::vector<std::string> rows = Rows();
        for (unsigned y = 0; y < _Block::GetRowCount(); ++y)
            for (unsigned x = 0; x < _Block::GetColumnCount(); ++x) {
                const _Block* block = At(x, y);
                if (dynamic_cast<const _IronBlock*>(block))
                    rows[y][x] = 'I';
                else if (dynamic_cast<const _BombBlock*>(block))
                    rows[y][x] = 'B';
                else if (const auto* tele = dynamic_cast<const _TeleBlock*>(block))
                    rows[y][x] = tele->GetTeleType() == _TeleBlock::kSource ? 'T' : 'D';
            }
        return rows;
    }

    // How often the sound was started with a player of its own so far.
    static int Plays(const std::string& file)
    {
        return static_cast<int>(DirectMedia::GetEntries().count(XMLFile::ExpandPath("$CurrentDir\\$Sound") + file));
    }

    // Passes until no timer runs and no block is busy (at most the limit).
    void Settle(int limit = 2000)
    {
        for (int i = 0; i < limit; ++i) {
            Step();
            // A solved board waits for the overlay's pause: nothing moves.
            if (_Block::GetBoardActive() == 0)
                return;
            bool busy = Frame::GetTimerCount() != 0;
            for (unsigned y = 0; y < _Block::GetRowCount(); ++y)
                for (unsigned x = 0; x < _Block::GetColumnCount(); ++x)
                    if (const _Block* block = At(x, y); block && (block->GetIdle() != 1 || block->GetFinished()))
                        busy = true;
            if (!busy && _Block::GetCheck(_Block::kCheckNumber) == 0 &&
                _Block::GetCheck(_Block::kCheckGravitation) == 0)
                return;
        }
    }

    // The fuse of the bombs built from 'B', in tenths of a second.
    unsigned fuse = 100;
};

} // namespace boardtest
