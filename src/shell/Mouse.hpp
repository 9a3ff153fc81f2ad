// The mouse: moves, wheel, left button, pointer position and cursor.
// (Filled in by the input work.)
#pragma once

class Mouse {
public:
    Mouse() = default;
    virtual ~Mouse() = default;
};
