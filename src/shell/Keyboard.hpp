// The keyboard state of the last poll. (Filled in by the input work.)
#pragma once

class Keyboard {
public:
    Keyboard() = default;
    virtual ~Keyboard() = default;
};
