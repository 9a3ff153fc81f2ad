// Alignment of an item inside a box.
#include "toolkit/Aligner.hpp"

// Turns two rectangles and a mode into a position: the constructor only stores the rectangles, and
// Calculate measures the free space on each axis and leaves the corner in x_ and y_.
Aligner::Aligner(ObjectInfo info, int boxLeft, int boxTop, int boxRight, int boxBottom, int itemLeft, int itemTop,
                 int itemRight, int itemBottom)
    : Object(std::move(info))
    , boxLeft_(boxLeft)
    , boxTop_(boxTop)
    , boxRight_(boxRight)
    , boxBottom_(boxBottom)
    , itemLeft_(itemLeft)
    , itemTop_(itemTop)
    , itemRight_(itemRight)
    , itemBottom_(itemBottom)
{
}

Aligner::~Aligner() = default;

void Aligner::Calculate()
{
    int fx = (boxRight_ - boxLeft_) - (itemRight_ - itemLeft_);
    int fy = (boxBottom_ - boxTop_) - (itemBottom_ - itemTop_);
    // An item larger than the box gets no free space, so it starts at the left or top edge in
    // every mode.
    if (fx < 0)
        fx = 0;
    if (fy < 0)
        fy = 0;
    // Offsets per mode: 0 the box edge, 1 half the free space, 2 all of it.
    static constexpr int kPlace[9][2] = {{0, 0}, {0, 2}, {2, 0}, {2, 2}, {0, 1}, {2, 1}, {1, 0}, {1, 2}, {1, 1}};
    if (mode_ < 0 || mode_ > 8)
        return;
    const auto offset = [](int free, int place) { return place == 0 ? 0 : place == 1 ? free / 2 : free; };
    // Box 10 to 110 with an item 20 wide: fx is 80, so x_ becomes 10, 50 or 90.
    x_ = boxLeft_ + offset(fx, kPlace[mode_][0]);
    y_ = boxTop_ + offset(fy, kPlace[mode_][1]);
}
