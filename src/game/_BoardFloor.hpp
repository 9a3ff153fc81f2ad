// The floor under the board: one picture of the board's size on which the
// level reader lays a tile under every cell that is not a wall, so that the
// walls, where no tile lies, show the background. It lies below every block
// (z-order 0, which the hit test never picks), takes no input, and stays
// while blocks come and go in its cells.
#pragma once

#include "toolkit/Frame.hpp"
#include "toolkit/Image.hpp"

#include <memory>
#include <string>
#include <vector>

class _BoardFloor : public Frame {
public:
    static constexpr int kZOrder = 0;

    // A floor of columns x rows cells without a tile yet, its top left
    // corner at (left, top) in the parent; the tile from its picture file.
    _BoardFloor(ObjectInfo info, Frame* parent, int left, int top, unsigned columns, unsigned rows,
                std::string tile);
    // Leaves the tree.
    ~_BoardFloor() override;

    // Lays the tile under cell (x, y) and marks the parent changed; a cell
    // off the floor is ignored.
    void Lay(unsigned x, unsigned y);
    bool HasTile(unsigned x, unsigned y) const;

private:
    std::unique_ptr<Image> tile_;
    unsigned columns_;
    unsigned rows_;
    std::vector<bool> laid_;
};
