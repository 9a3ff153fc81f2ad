// Board cells.
#include "game/CellIndex.hpp"

#include "game/_Block.hpp"

CellIndex::CellIndex(unsigned x, unsigned y)
{
    if (x < _Block::GetColumnCount())
        x_ = x;
    if (y < _Block::GetRowCount())
        y_ = y;
}

CellIndex::CellIndex(Pair xy) : x_(xy.x), y_(xy.y) {}

void CellIndex::SetXY(Pair xy)
{
    x_ = xy.x;
    y_ = xy.y;
}

int CellIndex::GetPixelX() const
{
    return static_cast<int>(x_ * width_) + _Block::GetOriginX();
}

int CellIndex::GetPixelY() const
{
    return static_cast<int>(y_ * height_) + _Block::GetOriginY();
}

int CellIndex::GetZOrder() const
{
    const unsigned rows = _Block::GetRowCount();
    // On a board of 3 rows, cell (0,2) has d = 0 and gets 100, (0,1) has d = 1 and gets 101, and
    // (1,2), also d = 1, gets 102. A row beyond the board counts as the bottom row.
    const unsigned t = y_ < rows ? rows - 1 - y_ : 0;
    const unsigned d = x_ + t;
    return static_cast<int>(d * (d + 1) / 2 + x_ + 100);
}
