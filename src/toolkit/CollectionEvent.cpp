// The event table.
#include "toolkit/CollectionEvent.hpp"

// Keeps the callbacks in a fixed array; Set and Get check the id before the cast, which would turn
// -1 into a huge index.
void CollectionEvent::Set(int id, const EventInfo& info)
{
    if (id < 0 || id >= kCount)
        return;
    entries_[static_cast<std::size_t>(id)] = info;
}

EventInfo CollectionEvent::Get(int id) const
{
    if (id < 0 || id >= kCount)
        return EventInfo();
    return entries_[static_cast<std::size_t>(id)];
}

void CollectionEvent::Reset()
{
    entries_.fill(EventInfo());
}
