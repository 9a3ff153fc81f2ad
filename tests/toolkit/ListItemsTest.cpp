// Menu lists built as the menu screens build them and driven through the
// dispatch: the Up and Down walk with wrap-around, Enter on enabled and
// disabled items, the locked list, the hover selection, the item sound once
// per selection, the list-wide callbacks and the container's layout.
#include "GameWidgetFixture.hpp"
#include "toolkit/ListItems.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using namespace widgettest;

constexpr int kTop = 50;
constexpr int kItemHeight = 44; // the Default 40 font's line height

void Count(void* counter)
{
    ++*static_cast<int*>(counter);
}

class ListItemsTest : public ::testing::Test, public GameWidgetFixture {
protected:
    void SetUp() override
    {
        if (!OpenGame(Mode::Window32))
            GTEST_SKIP() << "no generated data in " << kGameData;
    }
    void TearDown() override
    {
        menu.reset();
        CloseGame();
    }

    static std::string ItemPicture(const char* name) { return XMLFile::ExpandPath("$CurrentDir\\$ListItem") + name; }

    std::unique_ptr<ListItems> MakeList(int x = 0, int y = kTop)
    {
        return std::make_unique<ListItems>(
            ObjectInfo("\\\\test::mainmenu", "\\\\ListItems*", "\\\\void test::Create(...)", "ListItems"),
            desktop.get(), x, y, 10000);
    }
    // A menu as the main menu builds it: alignment 3, the screen's width,
    // a click counter per item, the first item a tab stop.
    void BuildMenu(std::initializer_list<const char*> captions)
    {
        menu = MakeList();
        for (const char* caption : captions) {
            ListItem* item = menu->InsertItem(caption, ItemPicture("unactive.bmp"), ItemPicture("active.bmp"));
            item->SetCaptionAlign(3);
            items.push_back(item);
        }
        menu->SetWidth(800);
        for (std::size_t i = 0; i < items.size(); ++i)
            items[i]->SetEvent(kEventMouseClick, EventInfo(Count, &clicks[i]));
        items[0]->SetTabStop(1);
        ListItems::SetListEvent(kEventKeyboard, EventInfo(Count, &listKeys));
    }
    // Which items are selected, as "1 0 0 0".
    std::string Selected() const
    {
        std::string out;
        for (const ListItem* item : items)
            out += std::string(out.empty() ? "" : " ") + (item->GetSelected() ? "1" : "0");
        return out;
    }
    int IndexOf(const Frame* frame) const
    {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i] == frame)
                return static_cast<int>(i);
        return -1;
    }
    int Current() const { return IndexOf(menu->GetCurrentItem()); }
    int Focus() const { return IndexOf(Frame::GetFocusFrame()); }
    // The middle of item i on the screen.
    static int ItemY(int i) { return kTop + 2 + i * kItemHeight + kItemHeight / 2; }

    std::unique_ptr<ListItems> menu;
    std::vector<ListItem*> items;
    std::array<int, 8> clicks{};
    int listKeys = 0;
};

TEST_F(ListItemsTest, ItemsStandInRowsInsideTheContainer)
{
    BuildMenu({"NEW GAME", "LOAD GAME", "OPTIONS", "EXIT GAME"});
    Container* list = menu->GetContainer();
    EXPECT_EQ(list->GetParent(), desktop.get());
    EXPECT_EQ(menu->GetTop(), kTop);
    EXPECT_EQ(menu->GetWidth(), 800);
    EXPECT_EQ(menu->GetHeight(), 4 * kItemHeight + 4);
    EXPECT_EQ(menu->GetItemWidth(), 800 - 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ListItem& item = *items[static_cast<std::size_t>(i)];
        EXPECT_EQ(item.GetParent(), list);
        EXPECT_EQ(item.GetLinkedFrame(), list);
        EXPECT_EQ(item.GetZOrder(), 10001);
        EXPECT_EQ(item.GetLeft(), 2);
        EXPECT_EQ(item.GetTop(), 2 + i * kItemHeight);
        EXPECT_EQ(item.GetWidth(), 796);
        EXPECT_EQ(item.GetHeight(), kItemHeight);
    }
    // The first item is current without being selected.
    EXPECT_EQ(Current(), 0);
    EXPECT_EQ(Selected(), "0 0 0 0");

    // Moving the list moves its items with it.
    menu->SetTop(120);
    Pass();
    EXPECT_EQ(items[2]->GetAbsY(), 120 + 2 + 2 * kItemHeight);

    // Side by side: one row.
    auto row = MakeList(10, 400);
    row->SetHorizontal(1);
    const ListItem* first = row->InsertItem("A", ItemPicture("unactive.bmp"), "");
    const ListItem* second = row->InsertItem("B", ItemPicture("unactive.bmp"), "");
    EXPECT_EQ(second->GetLeft(), 2 + first->GetWidth());
    EXPECT_EQ(second->GetTop(), 2);
    row->Update();
    EXPECT_EQ(row->GetHeight(), row->GetItemHeight() + 4);
    EXPECT_EQ(row->GetWidth(), 2 * row->GetItemWidth() + 4);

    // Deleting a list takes its items and its container out of the tree.
    const std::size_t before = desktop->GetNode()->Children().size();
    row.reset();
    EXPECT_EQ(desktop->GetNode()->Children().size(), before - 1);
}

TEST_F(ListItemsTest, UpAndDownWalkTheItemsWrappingAtBothEnds)
{
    BuildMenu({"NEW GAME", "LOAD GAME", "OPTIONS", "EXIT GAME"});
    Pass();
    // The screen gives the first tab stop the focus: it is selected.
    EXPECT_EQ(Focus(), 0);
    EXPECT_EQ(Selected(), "1 0 0 0");
    EXPECT_EQ(TakeSoundPasses(), 1);

    struct Step {
        int key;
        int current;
        const char* selected;
    };
    const Step steps[] = {
        {kDown, 1, "0 1 0 0"}, {kDown, 2, "0 0 1 0"}, {kDown, 3, "0 0 0 1"}, {kDown, 0, "1 0 0 0"},
        {kUp, 3, "0 0 0 1"},   {kUp, 2, "0 0 1 0"},   {kDown, 3, "0 0 0 1"},
    };
    int keysBefore = listKeys;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.key == kUp ? "Up to " : "Down to ") + std::to_string(s.current));
        Mouse::ShowCursor(1);
        Stroke(s.key);
        EXPECT_EQ(Current(), s.current);
        EXPECT_EQ(Focus(), s.current);
        EXPECT_EQ(Selected(), s.selected);
        EXPECT_EQ(Mouse::IsCursorVisible(), 0);
        // The sound once for the newly selected item, in one pass.
        EXPECT_EQ(TakeSoundPasses(), 1);
        // The list-wide keyboard callback runs on every pass.
        EXPECT_EQ(listKeys - keysBefore, 3);
        keysBefore = listKeys;
    }
    for (int i = 0; i < 5; ++i)
        Pass();
    EXPECT_EQ(TakeSoundPasses(), 0);
    EXPECT_EQ(clicks[3], 0);

    // A one-item list: Down and Up reselect the same item.
    menu.reset();
    items.clear();
    BuildMenu({"BACK"});
    Pass();
    TakeSoundPasses();
    for (int key : {kDown, kUp}) {
        Stroke(key);
        EXPECT_EQ(Current(), 0);
        EXPECT_EQ(Selected(), "1");
        EXPECT_EQ(TakeSoundPasses(), 1);
    }
}

TEST_F(ListItemsTest, EnterClicksTheCurrentItemOnlyWhenItIsEnabled)
{
    BuildMenu({"NEW GAME", "LOAD GAME", "OPTIONS"});
    Pass();
    Stroke(kDown);
    struct Step {
        const char* what;
        int key;
        int enabled;
        std::array<int, 3> clicks;
    };
    const Step steps[] = {
        {"Enter", kEnter, 1, {0, 1, 0}},
        {"keypad Enter", kPadEnter, 1, {0, 2, 0}},
        {"Enter on a disabled item", kEnter, 0, {0, 2, 0}},
        {"enabled again", kEnter, 1, {0, 3, 0}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        items[1]->SetEnabled(s.enabled);
        Mouse::ShowCursor(1);
        const int keysBefore = listKeys;
        Stroke(s.key);
        EXPECT_EQ((std::array<int, 3>{clicks[0], clicks[1], clicks[2]}), s.clicks);
        EXPECT_EQ(Current(), 1);
        EXPECT_EQ(Mouse::IsCursorVisible(), 0);
        EXPECT_EQ(listKeys - keysBefore, 3) << "the list-wide callback runs all the same";
    }

    // A click that deletes the whole list, as a screen change does.
    const auto deleteList = [](void* list) { static_cast<std::unique_ptr<ListItems>*>(list)->reset(); };
    items[1]->SetEvent(kEventMouseClick, EventInfo(deleteList, &menu));
    Stroke(kEnter);
    EXPECT_EQ(menu, nullptr);
    EXPECT_EQ(Frame::GetFocusFrame(), nullptr);
    items.clear();
    Pass();
}

TEST_F(ListItemsTest, ALockedListKeepsItsSelectionAndOnlyRaisesTheListWideCallback)
{
    BuildMenu({"LEFT", "RIGHT", "UP"});
    Pass();
    Stroke(kDown);
    menu->DisableItems();
    EXPECT_EQ(menu->IsLocked(), 1);
    EXPECT_EQ(items[0]->GetEnabled(), 0);
    EXPECT_EQ(items[1]->GetEnabled(), 1) << "the selected item stays enabled";
    EXPECT_EQ(items[2]->GetEnabled(), 0);
    TakeSoundPasses();
    for (int key : {kDown, kUp, kEnter, kPadEnter}) {
        SCOPED_TRACE(key);
        Mouse::ShowCursor(1);
        const int keysBefore = listKeys;
        Stroke(key);
        EXPECT_EQ(Current(), 1);
        EXPECT_EQ(Selected(), "0 1 0");
        EXPECT_EQ(clicks[1], 0);
        EXPECT_EQ(Mouse::IsCursorVisible(), 1);
        EXPECT_EQ(listKeys - keysBefore, 3);
    }
    EXPECT_EQ(TakeSoundPasses(), 0);

    menu->EnableItems(1);
    EXPECT_EQ(menu->IsLocked(), 0);
    EXPECT_EQ(items[0]->GetEnabled(), 1);
    Stroke(kDown);
    EXPECT_EQ(Current(), 2);
    // Enabling with 0 disables every item but leaves the lock as it is.
    menu->EnableItems(0);
    EXPECT_EQ(items[2]->GetEnabled(), 0);
    EXPECT_EQ(menu->IsLocked(), 0);
}

TEST_F(ListItemsTest, HoveringSelectsAndMakesCurrentWithTheSoundOnce)
{
    BuildMenu({"NEW GAME", "LOAD GAME", "OPTIONS", "EXIT GAME"});
    Pass();
    TakeSoundPasses();
    struct Step {
        const char* what;
        int x, y;
        int current;
        const char* selected;
        int soundPasses;
        int shape;
    };
    const Step steps[] = {
        {"onto OPTIONS", 400, ItemY(2), 2, "0 0 1 0", 1, 2},
        {"within OPTIONS", 420, ItemY(2) + 3, 2, "0 0 1 0", 0, 2},
        {"onto EXIT GAME", 400, ItemY(3), 3, "0 0 0 1", 1, 2},
        {"back onto OPTIONS", 300, ItemY(2), 2, "0 0 1 0", 1, 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        MoveTo(s.x, s.y);
        Pass();
        EXPECT_EQ(Current(), s.current);
        EXPECT_EQ(Focus(), s.current);
        EXPECT_EQ(Selected(), s.selected);
        EXPECT_EQ(TakeSoundPasses(), s.soundPasses);
        EXPECT_EQ(Mouse::GetCursorShape(), s.shape);
    }

    // Off the list the item stays current, and keeping the focus it is
    // selected again by the pass.
    MoveTo(400, 500);
    EXPECT_EQ(Current(), 2);
    EXPECT_EQ(Focus(), 2);
    EXPECT_EQ(Selected(), "0 0 1 0");
    EXPECT_EQ(Mouse::GetCursorShape(), 0);
    MoveTo(400, ItemY(2));
    TakeSoundPasses();

    // Keys move the selection away from under the resting pointer and hide
    // the cursor; the hovered item does not take it back.
    Stroke(kUp);
    EXPECT_EQ(Current(), 1);
    Pass();
    EXPECT_EQ(Current(), 1);
    EXPECT_EQ(Selected(), "0 1 0 0");
}

TEST_F(ListItemsTest, EveryNewListClearsTheListWideCallbacks)
{
    BuildMenu({"SOUND", "BACK"});
    ASSERT_NE(ListItems::GetListEvent(kEventKeyboard).GetFunction(), nullptr);
    auto second = MakeList(0, 400);
    EXPECT_EQ(ListItems::GetListEvent(kEventKeyboard).GetFunction(), nullptr);
    int focusEvents = 0;
    ListItems::SetListEvent(kEventSetFocus, EventInfo(Count, &focusEvents));
    ListItems::SetListEvent(kEventKillFocus, EventInfo(Count, &focusEvents));
    // The focus callbacks act on the list's current item and then reach the
    // list-wide table.
    items[1]->OnSetFocus();
    EXPECT_EQ(Selected(), "1 0");
    items[1]->OnKillFocus();
    EXPECT_EQ(Selected(), "0 0");
    EXPECT_EQ(focusEvents, 2);
}

} // namespace
