// The floor under the board.
#include "game/_BoardFloor.hpp"

#include "game/CellIndex.hpp"

// laid_ holds one flag per cell, row after row, with columns widened first so that the product is
// formed in size_t. The box measures whole cells, so a cell's pixel offset is its index times the
// cell size.
_BoardFloor::_BoardFloor(ObjectInfo info, Frame* parent, int left, int top, unsigned columns, unsigned rows,
                         std::string tile)
    : Frame(std::move(info)), columns_(columns), rows_(rows), laid_(static_cast<std::size_t>(columns) * rows, false)
{
    SetUpWidget(parent, left, top, kZOrder, static_cast<int>(columns * CellIndex::kCellWidth),
                static_cast<int>(rows * CellIndex::kCellHeight));
    enabled_ = 0;
    InsertFrame(this, parent);
    const ObjectInfo own = GetInfo();
    tile_ = std::make_unique<Image>(ObjectInfo(own.Name() + "\\_BoardFloor::tile", own.Type() + "\\Image*",
                                               own.Function() + "\\_BoardFloor::_BoardFloor(...)", "Image"),
                                    0, 0, 0, std::move(tile));
    // The tile is drawn only through the floor.
    tile_->SetVisible(0);
    CreateDC();
    Recalculate(0, this);
    if (notify_)
        notify_->SetChanged(1);
}

_BoardFloor::~_BoardFloor()
{
    DeleteFrame(this);
}

void _BoardFloor::Lay(unsigned x, unsigned y)
{
    // The indices are unsigned, so a -1 from a caller wraps to a huge value and fails the same
    // test.
    if (x >= columns_ || y >= rows_)
        return;
    SetDC(tile_->GetSurface(), static_cast<int>(x * CellIndex::kCellWidth),
          static_cast<int>(y * CellIndex::kCellHeight));
    // With 10 columns, cell (3, 2) is entry 2 * 10 + 3 = 23.
    laid_[static_cast<std::size_t>(y) * columns_ + x] = true;
    if (notify_)
        notify_->SetChanged(1);
}

bool _BoardFloor::HasTile(unsigned x, unsigned y) const
{
    // The bounds come first because the vector's operator[] checks nothing.
    return x < columns_ && y < rows_ && laid_[static_cast<std::size_t>(y) * columns_ + x];
}
