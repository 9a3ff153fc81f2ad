// The menu list: a container of list items, one per row (or all in one
// row), with one current item. Up and Down move the selection, wrapping at
// both ends; Enter clicks the current item. The items' focus and keyboard
// events also reach a table of list-wide callbacks that all lists share
// (every new list clears it).
#pragma once

#include "shell/Object.hpp"
#include "toolkit/CollectionEvent.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/ListItem.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

class ListItems : public Object {
public:
    static constexpr int kItemCaptionColor = 0xFFFF00;

    // The argument of an item's list callbacks.
    struct ListEventInfo {
        ListItems* list = nullptr;
        ListItem* item = nullptr;
    };

    // An empty list with its container under the parent at (x, y).
    ListItems(ObjectInfo info, Frame* parent, int x, int y, int zorder);
    // Deletes the items in key order, then the container.
    ~ListItems() override;

    // Sizes and redraws the container; the parent and the container are
    // marked changed.
    void Update() override;
    // Stores the container's selected flag.
    virtual void Select(int selected);

    // Appends an item (below the last, or beside it in the side-by-side
    // layout) and binds the list's callbacks on it; the first item becomes
    // current without being selected.
    ListItem* InsertItem(std::string caption, std::string unactivePicture, std::string activePicture);
    // 0: one item per row; any other value: all items in one row.
    void SetHorizontal(int layout) { layout_ = layout; }

    static void SetListEvent(int id, EventInfo info);
    static EventInfo GetListEvent(int id);
    // The shared event table and keyboard flag as at the start of a process.
    static void ResetSharedState();

    // The item callbacks; the argument is a ListEventInfo.
    static void SelectItem(void* info);
    static void OnItemKeyboard(void* info);
    static void OnItemSetFocus(void* info);
    static void OnItemKillFocus(void* info);

    // The item after (before) the current one, wrapping; null when empty.
    ListItem* NextItem() const;
    ListItem* PreviousItem() const;
    ListItem* GetCurrentItem() const { return current_; }
    // An item of the list becomes the current one (its look is not
    // changed); anything else is ignored.
    void SetCurrentItem(ListItem* item);
    std::size_t GetItemCount() const { return items_.size(); }

    // The walks over the items stop at an error and return normally; the
    // error stays queued.
    void DeselectItems();
    // With 1 the list is unlocked too.
    void EnableItems(int on);
    // Locks the list (keys only reach the list-wide callback) and disables
    // every item that is not selected.
    void DisableItems();
    int IsLocked() const { return locked_; }
    void Show(int shown);
    void ResizeItems();

    void SetTop(int top);
    // The container's width; the items widen to it less the margins, never
    // narrow; from now on the container only grows.
    void SetWidth(int width);
    void SetEnabled(int enabled);
    int GetHeight() const;
    int GetTop() const;
    int GetWidth() const;
    int GetItemWidth() const { return itemWidth_; }
    int GetItemHeight() const { return itemHeight_; }
    Container* GetContainer() const { return list_.get(); }

    void ReCreateObject();

private:
    // Calls the walk for every item in key order; an error ends the walk.
    template <typename Visit>
    void ForEachItem(Visit visit);
    static void RaiseListEvent(int id);
    static void MoveSelection(ListItems& list, ListItem* current, bool forward);

    std::map<int, std::unique_ptr<ListItem>> items_;
    std::vector<std::unique_ptr<ListEventInfo>> eventInfos_;
    ListItem* current_ = nullptr;
    Frame* parent_;
    std::unique_ptr<Container> list_;
    int autoSize_ = 1;
    int keyCounter_ = 0;
    int wantedWidth_ = 10;
    int wantedHeight_ = 10;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    int locked_ = 0;
    int layout_ = 0;

    // What every list shares: the event table of the list handlers (reset by
    // each new list) and whether the keyboard moved a selection last.
    struct SharedState {
        CollectionEvent listEvents;
        int keyboardMoved = 0;
    };
    static SharedState shared_;
};
