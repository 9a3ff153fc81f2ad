// One row of the statistics panel: the list item that shows how many number
// blocks of one number are left, with its pictures of "-1" to "-n" drawn
// once at the end of a level load, so that a changed count only copies a
// picture instead of rendering the caption again.
#pragma once

#include "shell/DirectDrawSurface.hpp"
#include "shell/Object.hpp"

#include <memory>
#include <vector>

class ListItem;

class _BlockStatisticCache : public Object {
public:
    explicit _BlockStatisticCache(ObjectInfo info);
    // Frees the pictures; the item belongs to its list.
    ~_BlockStatisticCache() override;

    void SetItem(ListItem* item) { item_ = item; }
    ListItem* GetItem() const { return item_; }

    // Draws the item with "-1" to "-n" as its first caption line and keeps
    // a copy of each (line k - 1 shows "-k"); the caption line is put back
    // afterwards. Nothing without an item.
    void Refresh(unsigned n);
    // Copies the picture of the count (n - 1; that of 1 for 0) into the
    // item's surface and marks the item and its list changed; nothing for a
    // count above the pictures drawn.
    void ShowCount(unsigned n);

    unsigned GetCount() const { return count_; }
    // The picture of line index; null past the pictures drawn.
    DirectDrawSurface* GetLine(unsigned index) const;

private:
    ListItem* item_ = nullptr;
    // Shared, so that a display torn down before the row cannot leave it
    // holding freed surfaces.
    std::vector<std::shared_ptr<DirectDrawSurface>> lines_;
    unsigned count_ = 0;
};
