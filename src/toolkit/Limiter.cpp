// Bounded counters.
#include "toolkit/Limiter.hpp"

#include <cstdint>

Limiter::Limiter(ObjectInfo info, unsigned max, int step, int value) : Object(std::move(info)), max_(max), step_(step)
{
    if (value >= 0 && static_cast<unsigned>(value) <= max)
        value_ = value;
}

Limiter::~Limiter() = default;

void Limiter::Increment(int)
{
    // The 64-bit sum cannot overflow where an int sum could. With value 8, step 3 and maximum 10
    // the sum 11 is stored as 10.
    const std::int64_t next = static_cast<std::int64_t>(value_) + step_;
    // A negative result reads as a large unsigned value: above the maximum.
    if (next < 0 || static_cast<std::uint64_t>(next) > max_)
        value_ = static_cast<int>(max_);
    else
        value_ = static_cast<int>(next);
}

void Limiter::Decrement(int)
{
    const std::int64_t next = static_cast<std::int64_t>(value_) - step_;
    // Value 2 with step 5 gives -3 and is stored as 0.
    value_ = next < 0 ? 0 : static_cast<int>(next);
}
