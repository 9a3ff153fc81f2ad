// Menu lists: inserting items, the keyboard walk, the hover selection, the
// list-wide callbacks, the walks over the items and the container's size.
#include "toolkit/ListItems.hpp"

#include "shell/Keyboard.hpp"
#include "shell/Mouse.hpp"

#include <algorithm>
#include <new>

namespace {

// The keypad's Enter is a code of its own, the main one plus 0x80 (0x1C + 0x80 = 0x9C), so both
// have to be tested.
constexpr int kUpKey = 0xC8;
constexpr int kDownKey = 0xD0;
constexpr int kEnterKey = 0x1C;
constexpr int kPadEnterKey = 0x9C;

// Gives the items' leave event a handler that does nothing.
void IgnoreEvent(void*) {}

} // namespace

// One state for all lists: the list-wide callbacks and the mark that the keyboard moved the
// selection last.
ListItems::SharedState ListItems::shared_;

void ListItems::ResetSharedState()
{
    shared_ = SharedState{};
}

ListItems::ListItems(ObjectInfo info, Frame* parent, int x, int y, int zorder)
    : Object(std::move(info))
    , parent_(parent)
{
    // Every new list clears the callbacks for all lists, so SetListEvent has to be called after
    // the construction.
    shared_.listEvents.Reset();
    try {
        // The 10 by 10 size is only a start; ReCreateObject works out the real one from the items.
        list_.reset(new Container(ObjectInfo("\\ListItems::list", "\\Container*", "\\ReCreateObject()", "Container"),
                                  parent, x, y, zorder, 10, 10));
    } catch (const std::bad_alloc&) {
        ThrowError("\\ListItems::list", "\\Container*", "\\ListItems() - constructor", "Ptr is null!!!");
    }
    list_->SetBackgroundColor(0);
    list_->SetScrollExtentFlag(1);
    // The margins also place the items: the first one goes to (2, 2), and ReCreateObject adds each
    // margin twice to the container's size.
    list_->SetMarginX(2);
    list_->SetMarginY(2);
    list_->SetBorderColor(0);
    locked_ = 0;
}

ListItems::~ListItems()
{
    try {
        while (!items_.empty()) {
            // The item leaves the map before it is destroyed, so code that runs during its
            // destruction does not find it among the items or as the current one.
            std::unique_ptr<ListItem> item = std::move(items_.begin()->second);
            items_.erase(items_.begin());
            if (item.get() == current_)
                current_ = nullptr;
            item.reset();
        }
    } catch (...) {
        // The error stays queued; the remaining items go with the map.
    }
    items_.clear();
    current_ = nullptr;
    // The container is the items' parent frame, so it goes after them. The event infos go last
    // because the items' events hold plain pointers to them.
    list_.reset();
    eventInfos_.clear();
}

template <typename Visit>
void ListItems::ForEachItem(Visit visit)
{
    // Items are visited in the order of insertion. If a visit throws, the items after it are left
    // out and the caller is not told. A visit must not insert or remove items, as the loop stands
    // on the map itself.
    try {
        for (auto& [key, item] : items_)
            visit(*item);
    } catch (...) {
        // The walk ends here; the error record stays queued.
    }
}

// ---------------------------------------------------------------- list-wide callbacks

void ListItems::SetListEvent(int id, EventInfo info)
{
    shared_.listEvents.Set(id, info);
}

EventInfo ListItems::GetListEvent(int id)
{
    return shared_.listEvents.Get(id);
}

void ListItems::RaiseListEvent(int id)
{
    // The entry is copied, so a handler may replace its own callback while it runs. No list object
    // is used.
    const EventInfo entry = shared_.listEvents.Get(id);
    if (entry.GetFunction())
        entry.GetFunction()(entry.GetArgument());
}

// ---------------------------------------------------------------- items

ListItem* ListItems::InsertItem(std::string caption, std::string unactivePicture, std::string activePicture)
{
    // Taken before the insertion, so it is the new item's index: 0 for the first.
    const int n = static_cast<int>(items_.size());
    const int mx = list_->GetMarginX();
    const int my = list_->GetMarginY();
    const bool vertical = layout_ == 0;
    std::unique_ptr<ListItem> made;
    try {
        // The place is the margin plus n steps of the largest item size so far. In a vertical list
        // with margin 2, item height 20 and three items present, the new top is 62. Earlier items
        // are not moved.
        made = std::make_unique<ListItem>(
            ObjectInfo("\\ListItems::item", "\\\\Item*", "\\Item* InsertItem(...)", "Item"), list_.get(),
            vertical ? mx : mx + itemWidth_ * n, vertical ? my + itemHeight_ * n : my, list_->GetZOrder() + 1,
            std::move(caption), std::move(unactivePicture), std::move(activePicture), kItemCaptionColor);
    } catch (const std::bad_alloc&) {
        ThrowError("\\ListItems::item", "\\Item*", "\\InsertItem", "Ptr is null!!!");
    }
    ListItem* item = made.get();
    itemHeight_ = std::max(itemHeight_, item->GetHeight());
    itemWidth_ = std::max(itemWidth_, item->GetWidth());
    // The counter only rises, so the map's order is the order of insertion, which the keyboard
    // walk follows.
    items_[++keyCounter_] = std::move(made);
    // The first item becomes current but is not selected here.
    if (items_.size() == 1)
        current_ = item;

    std::unique_ptr<ListEventInfo> info;
    try {
        info = std::make_unique<ListEventInfo>(ListEventInfo{this, item});
    } catch (const std::bad_alloc&) {
        ThrowError("\\ListItems::_event_info", "\\ListItems::ListEventInfo*", "\\InsertListItem(...)",
                   "Ptr is null!!!");
    }
    ListEventInfo* argument = info.get();
    // The list owns the record while the events get its address. Growing the vector moves only the
    // owning pointers, so that address stays valid until the list is destroyed.
    eventInfos_.push_back(std::move(info));
    // The item raises this event on entry before it selects itself, so SelectItem can first
    // deselect the list's previous current item.
    item->SetEvent(kEventMouseFocus, EventInfo(&ListItems::SelectItem, argument));
    item->SetEvent(kEventKeyboard, EventInfo(&ListItems::OnItemKeyboard, argument));
    item->SetEvent(kEventSetFocus, EventInfo(&ListItems::OnItemSetFocus, argument));
    item->SetEvent(kEventKillFocus, EventInfo(&ListItems::OnItemKillFocus, argument));
    item->SetEvent(kEventMouseLeave, EventInfo(&IgnoreEvent, argument));
    // The container has not been fitted to the new item yet; Update does that.
    return item;
}

ListItem* ListItems::NextItem() const
{
    if (items_.empty())
        return nullptr;
    // The last item is followed by the first: with items A, B and C, C leads to A. If current_ is
    // null or not among the items, the walk starts at the first.
    for (auto it = items_.begin(); it != items_.end(); ++it) {
        if (it->second.get() == current_) {
            const auto next = std::next(it);
            return (next == items_.end() ? items_.begin() : next)->second.get();
        }
    }
    return items_.begin()->second.get();
}

ListItem* ListItems::PreviousItem() const
{
    if (items_.empty())
        return nullptr;
    // The same walk from the back: A leads to C, and without a valid current item the last one is
    // returned.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->second.get() == current_) {
            const auto previous = std::next(it);
            return (previous == items_.rend() ? items_.rbegin() : previous)->second.get();
        }
    }
    return items_.rbegin()->second.get();
}

// ---------------------------------------------------------------- item callbacks

void ListItems::SelectItem(void* argument)
{
    auto* e = static_cast<ListEventInfo*>(argument);
    if (!e)
        return;
    Frame* focus = Frame::GetFocusFrame();
    // The holder of the focus may be a frame outside this list, so it is deselected and told here,
    // before the focus passes to the item.
    if (focus && focus != e->item) {
        focus->Select(0);
        focus->OnKillFocus();
    }
    Frame::SetFocusFrame(e->item);
    if (!e->list || !e->item)
        return;
    ListItem& item = *e->item;
    // After a keyboard move the pointer takes over only once the mouse has really moved. Clearing
    // both flags makes the item count as newly entered, so the test below lets it through.
    if (shared_.keyboardMoved == 1 && Mouse::HasMoved()) {
        item.SetMouseIn(0);
        item.SetMouseKnown(0);
        shared_.keyboardMoved = 0;
    }
    if (item.GetMouseIn() == 0 || item.GetMouseKnown() == 0) {
        ListItems& list = *e->list;
        // The old item is deselected before current_ changes. If it is the same item, it is
        // selected again right after.
        if (list.current_)
            list.current_->Select(0);
        list.current_ = &item;
        item.Select(1);
    }
}

void ListItems::MoveSelection(ListItems& list, ListItem* current, bool forward)
{
    // Tells SelectItem that the pointer's item and the selected item may now differ.
    shared_.keyboardMoved = 1;
    Mouse::ShowCursor(0);
    if (current)
        current->Select(0);
    // The neighbour is looked up from list.current_, which is replaced only after the new item is
    // selected. In a list of one item the neighbour is the item itself, so it is deselected and
    // selected again.
    ListItem* to = forward ? list.NextItem() : list.PreviousItem();
    if (to) {
        to->Select(1);
        list.current_ = to;
    }
}

void ListItems::OnItemKeyboard(void* argument)
{
    auto* e = static_cast<ListEventInfo*>(argument);
    if (!e || !e->list)
        return;
    ListItems& list = *e->list;
    // A locked list ignores the arrows and Enter but still passes the event on to the list-wide
    // callback.
    if (list.locked_ == 1) {
        RaiseListEvent(kEventKeyboard);
        return;
    }
    ListItem* const current = list.current_;
    // Up is handled before Down. If both are struck in one call, B leads to A and then back to B.
    if (Keyboard::IsKeyStroke(kUpKey))
        MoveSelection(list, current, false);
    if (Keyboard::IsKeyStroke(kDownKey))
        MoveSelection(list, current, true);
    if (Keyboard::IsKeyStroke(kEnterKey) || Keyboard::IsKeyStroke(kPadEnterKey)) {
        Mouse::ShowCursor(0);
        // The click may delete the list: nothing of it is touched after.
        if (list.current_ && list.current_->GetEnabled() == 1)
            list.current_->OnMouseClick();
    }
    // Works even if the click deleted the list, because it reads only the shared state.
    RaiseListEvent(kEventKeyboard);
}

void ListItems::OnItemSetFocus(void* argument)
{
    auto* e = static_cast<ListEventInfo*>(argument);
    // The list's current item is selected, which need not be the one that received the focus. The
    // list-wide callback runs even when there is no current item.
    if (e && e->list && e->list->current_)
        e->list->current_->Select(1);
    RaiseListEvent(kEventSetFocus);
}

void ListItems::OnItemKillFocus(void* argument)
{
    auto* e = static_cast<ListEventInfo*>(argument);
    if (e && e->list && e->list->current_)
        e->list->current_->Select(0);
    RaiseListEvent(kEventKillFocus);
}

// ---------------------------------------------------------------- walks

void ListItems::DeselectItems()
{
    // current_ is kept, so the keyboard walk goes on from the same item afterwards.
    ForEachItem([](ListItem& item) { item.Select(0); });
}

void ListItems::SetCurrentItem(ListItem* item)
{
    // A null pointer or an item of another list matches nothing and leaves current_ as it was. The
    // look of the items does not change.
    for (const auto& [key, own] : items_)
        if (own.get() == item)
            current_ = item;
}

void ListItems::EnableItems(int on)
{
    ForEachItem([on](ListItem& item) { item.SetEnabled(on); });
    // Only the value 1 lifts the lock set by DisableItems; switching the items off here does not
    // lock the keyboard.
    if (on == 1)
        locked_ = 0;
}

void ListItems::DisableItems()
{
    locked_ = 1;
    ForEachItem([](ListItem& item) {
        // The selected item stays enabled, while the lock keeps the keyboard from moving away from
        // it.
        if (item.GetSelected() == 0)
            item.SetEnabled(0);
    });
}

void ListItems::Show(int shown)
{
    if (DirectDrawSurface* surface = list_->GetSprite()) {
        surface->SetVisible(shown);
        list_->SetChanged(1);
    }
    ForEachItem([shown](ListItem& item) {
        // The qualified call runs Frame's version directly, past any override.
        item.Frame::Show(shown);
        item.SetChanged(1);
    });
}

void ListItems::ResizeItems()
{
    ForEachItem([this](ListItem& item) {
        // Both setters update the item and call its OnResize, so each item goes through that
        // twice.
        item.SetWidthAndUpdate(itemWidth_);
        item.SetHeightAndUpdate(itemHeight_);
    });
}

// ---------------------------------------------------------------- place and size

void ListItems::SetTop(int top)
{
    list_->SetTop(top);
    ResizeItems();
}

void ListItems::SetWidth(int width)
{
    list_->SetWidth(width);
    // From here on ReCreateObject only enlarges the container and no longer shrinks it to the
    // items.
    autoSize_ = 0;
    // Width 204 with margin 2 leaves 200, so items 150 wide are widened to 200. A smaller width
    // leaves the items alone, and Update can widen the container again: 100 becomes 154 if the
    // parent has room.
    const int inner = width - 2 * list_->GetMarginX();
    if (inner > itemWidth_) {
        itemWidth_ = inner;
        ResizeItems();
    }
    Update();
}

void ListItems::SetEnabled(int enabled)
{
    list_->SetEnabled(enabled);
}

int ListItems::GetHeight() const
{
    return list_->GetHeight();
}

int ListItems::GetTop() const
{
    return list_->GetTop();
}

int ListItems::GetWidth() const
{
    return list_->GetWidth();
}

void ListItems::Select(int selected)
{
    list_->SetSelected(selected);
}

void ListItems::Update()
{
    ReCreateObject();
    if (parent_) {
        parent_->SetChanged(1);
        list_->SetChanged(1);
    }
}

void ListItems::ReCreateObject()
{
    const auto n = static_cast<unsigned>(items_.size());
    const auto mx = static_cast<unsigned>(list_->GetMarginX());
    const auto my = static_cast<unsigned>(list_->GetMarginY());
    const auto w = static_cast<unsigned>(itemWidth_);
    const auto h = static_cast<unsigned>(itemHeight_);
    // Without a parent both sizes are 0, no comparison below succeeds, and the wanted sizes keep
    // their last values.
    const auto parentWidth = static_cast<unsigned>(parent_ ? parent_->GetWidth() : 0);
    const auto parentHeight = static_cast<unsigned>(parent_ ? parent_->GetHeight() : 0);
    const bool vertical = layout_ == 0;
    if (vertical) {
        if (w + 2 * mx < parentWidth)
            wantedWidth_ = static_cast<int>(w + 2 * mx);
        // The container grows only while the parent has room for one more item. With item height
        // 20, margin 2 and parent height 100, three items need 84 and give 64; four would need
        // 104, so the last fitting height stays.
        if ((n + 1) * h + 2 * my < parentHeight)
            wantedHeight_ = static_cast<int>(n * h + 2 * my);
    } else {
        // The horizontal layout also counts the container's own position within the parent, and it
        // keeps room for one more item in the width.
        if (static_cast<unsigned>(list_->GetTop()) + 2 * my + h < parentHeight)
            wantedHeight_ = static_cast<int>(h + 2 * my);
        if (static_cast<unsigned>(list_->GetLeft()) + 2 * mx + (n + 1) * w < parentWidth)
            wantedWidth_ = static_cast<int>(n * w + 2 * mx);
    }

    Container& list = *list_;
    if (autoSize_ == 1) {
        // If neither size changed, the container is spared an update.
        if (wantedWidth_ != list.GetWidth() || wantedHeight_ != list.GetHeight()) {
            // Both sizes are set within one update bracket.
            list.BeginUpdate(0);
            if (vertical) {
                list.SetWidth(wantedWidth_);
                list.SetHeight(wantedHeight_);
            } else {
                list.SetHeight(wantedHeight_);
                list.SetWidth(wantedWidth_);
            }
            list.EndUpdate();
        }
    } else if (vertical) {
        list.BeginUpdate(0);
        // With a fixed width the larger value wins, so the container does not fall below what the
        // caller set.
        list.SetWidth(std::max(list.GetWidth(), wantedWidth_));
        list.EndUpdate();
        list.BeginUpdate(0);
        list.SetHeight(std::max(list.GetHeight(), wantedHeight_));
        list.EndUpdate();
    } else {
        list.BeginUpdate(0);
        list.SetHeight(std::max(list.GetHeight(), wantedHeight_));
        list.SetWidth(std::max(list.GetWidth(), wantedWidth_));
        list.EndUpdate();
    }
    // Extent, border and scroll position follow the container's size, so they come after it is
    // final.
    list.RefreshExtent();
    list.DrawBorder();
    list.ApplyScroll();
    list.SetChanged(1);
}
