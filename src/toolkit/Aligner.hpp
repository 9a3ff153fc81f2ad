// Places an item rectangle inside a box rectangle by one of nine modes and
// gives back the item's new top-left corner. Draws and owns nothing.
#pragma once

#include "shell/Object.hpp"

class Aligner : public Object {
public:
    // Modes: 0 top left, 1 bottom left, 2 top right, 3 bottom right, 4 middle
    // left, 5 middle right, 6 top centre, 7 bottom centre, 8 centre.
    static constexpr int kCentre = 8;

    // Rectangles as left, top, right, bottom; the mode starts at centre.
    Aligner(ObjectInfo info, int boxLeft, int boxTop, int boxRight, int boxBottom, int itemLeft, int itemTop,
            int itemRight, int itemBottom);
    ~Aligner() override;

    void SetMode(int mode) { mode_ = mode; }
    int GetMode() const { return mode_; }
    // The free space per axis is box size - item size, 0 when negative; a
    // mode outside 0 to 8 leaves the results as they were.
    void Calculate();
    // 0 until a calculation sets them.
    int GetX() const { return x_; }
    int GetY() const { return y_; }

private:
    int mode_ = kCentre;
    int boxLeft_;
    int boxTop_;
    int boxRight_;
    int boxBottom_;
    int itemLeft_;
    int itemTop_;
    int itemRight_;
    int itemBottom_;
    int x_ = 0;
    int y_ = 0;
};
