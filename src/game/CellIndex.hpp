// One cell of the board: column and row, the cell size, and the pixel place
// and z-order of a block resting in it.
#pragma once

class CellIndex {
public:
    static constexpr unsigned kCellWidth = 32;
    static constexpr unsigned kCellHeight = 32;

    struct Pair {
        unsigned x = 0;
        unsigned y = 0;
    };

    CellIndex() = default;
    // Each coordinate is kept only when it lies on the current board; one
    // that does not stays 0.
    CellIndex(unsigned x, unsigned y);
    // Taken as it is, without a range check.
    explicit CellIndex(Pair xy);

    void SetXY(Pair xy);
    unsigned GetX() const { return x_; }
    unsigned GetY() const { return y_; }
    unsigned GetWidth() const { return width_; }
    unsigned GetHeight() const { return height_; }
    // Column (row) times the cell size plus the board origin.
    int GetPixelX() const;
    int GetPixelY() const;
    // The cells numbered diagonal by diagonal from 100 in the lower left
    // corner toward the upper right one, so that a block drawn later
    // overlaps its neighbours below and to the left.
    int GetZOrder() const;

    bool operator==(const CellIndex& other) const { return x_ == other.x_ && y_ == other.y_; }

private:
    unsigned x_ = 0;
    unsigned y_ = 0;
    unsigned width_ = kCellWidth;
    unsigned height_ = kCellHeight;
};
