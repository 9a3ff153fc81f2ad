// The 24 event callbacks of a frame (or of a list), indexed by event id.
#pragma once

#include "toolkit/EventInfo.hpp"

#include <array>

// The event ids.
enum EventId : int {
    kEvent0 = 0,
    kEventMouseDown = 1,
    kEventMouseUp = 2,
    kEventMouseClick = 3,
    kEvent4 = 4,
    kEventMouseFocus = 5,
    kEventMouseMove = 6,
    kEvent7 = 7,
    kEvent8 = 8,
    kEventMouseWheel = 9,
    kEventSetFocus = 10,
    kEventKillFocus = 11,
    kEvent12 = 12,
    kEventHide = 13,
    kEventShow = 14,
    kEventResize = 15,
    kEventChange = 16,
    kEventMouseLeave = 17,
    kEventTimer = 18,
    kEventHint = 19,
    kEventKeyboard = 20,
    kEvent21 = 21,
    kEvent22 = 22,
    kEventDestroy = 23,
};

class CollectionEvent {
public:
    static constexpr int kCount = 24;

    CollectionEvent() = default;
    CollectionEvent(const CollectionEvent&) = default;
    CollectionEvent& operator=(const CollectionEvent&) = default;
    virtual ~CollectionEvent() = default;

    // Ids outside 0 to 23 are ignored.
    void Set(int id, const EventInfo& info);
    // A copy of the entry; an empty record for ids outside 0 to 23.
    EventInfo Get(int id) const;
    // Every entry empty again.
    void Reset();

private:
    std::array<EventInfo, kCount> entries_{};
};
