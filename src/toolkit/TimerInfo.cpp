// Frame timer records.
#include "toolkit/TimerInfo.hpp"

// Starts a timer with no time counted, neither removed nor dead.
TimerInfo::TimerInfo(Frame* owner, int period, int third, int type)
    : owner_(owner), period_(period), third_(third), type_(type)
{
}
