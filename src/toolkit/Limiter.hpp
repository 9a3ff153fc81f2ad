// A bounded counter: a value kept between 0 and a maximum by steps of a
// fixed size. One per scroll axis holds the position a container shows.
#pragma once

#include "shell/Object.hpp"

class Limiter : public Object {
public:
    // The value is taken only when it lies within 0 and the maximum; it is
    // 0 otherwise.
    Limiter(ObjectInfo info, unsigned max, int step, int value);
    ~Limiter() override;

    // Neither adjusts the value; the next step does.
    void SetMax(int max) { max_ = static_cast<unsigned>(max); }
    void SetStep(int step) { step_ = step; }
    unsigned GetMax() const { return max_; }
    int GetStep() const { return step_; }
    int GetValue() const { return value_; }

    // Value + step, held at the maximum (compared unsigned). The argument is
    // not read.
    void Increment(int unused = 0);
    // Value - step, held at 0. The argument is not read.
    void Decrement(int unused = 0);

private:
    unsigned max_;
    int step_;
    int value_ = 0;
};
