// Event callback records.
#include "toolkit/EventInfo.hpp"

EventInfo::EventInfo(Function function, void* argument) : function_(function), argument_(argument) {}
