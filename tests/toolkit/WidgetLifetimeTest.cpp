// Widgets deleted by their own event handlers: after raising an event a
// widget touches nothing of itself once it is gone. A list item deleted on
// its hover or leave event, an edit deleted on its change event while
// typing, and a picture deleted on the change event that its hover and leave
// raise. The sanitizer build reports any read of the freed widget.
#include "GameWidgetFixture.hpp"
#include "toolkit/Edit.hpp"
#include "toolkit/ListItem.hpp"
#include "toolkit/Picture.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace widgettest;

constexpr int kA = 30;
constexpr int kBackspace = 14;
constexpr int kDelete = 211;

// The handler that deletes the widget held in the unique pointer it is given.
template <typename Widget>
void DeleteWidget(void* holder)
{
    static_cast<std::unique_ptr<Widget>*>(holder)->reset();
}

class WidgetLifetimeTest : public ::testing::Test, public GameWidgetFixture {
protected:
    void SetUp() override
    {
        if (!OpenGame(Mode::Window32))
            GTEST_SKIP() << "no generated data in " << kGameData;
    }
    void TearDown() override { CloseGame(); }

    static std::string Sprite(const char* name) { return XMLFile::ExpandPath("$CurrentDir\\$Sprite") + name; }
};

TEST_F(WidgetLifetimeTest, AListItemDeletedOnItsHoverOrLeave)
{
    for (const int event : {kEventMouseFocus, kEventMouseLeave}) {
        SCOPED_TRACE(event);
        const std::string pictures = XMLFile::ExpandPath("$CurrentDir\\$ListItem");
        auto item = std::make_unique<ListItem>(ObjectInfo("\\test::item", "\\ListItem*", "\\test", "ListItem"),
                                               desktop.get(), 50, 60, 20, "ITEM", pictures + "unactive.bmp",
                                               pictures + "active.bmp", 0xFFFF00);
        if (event == kEventMouseLeave)
            item->OnMouseFocus();
        item->SetEvent(event, EventInfo(&DeleteWidget<ListItem>, &item));
        if (event == kEventMouseFocus)
            item->OnMouseFocus();
        else
            item->OnMouseLeave();
        EXPECT_EQ(item, nullptr);
        EXPECT_EQ(Frame::GetFocusFrame(), nullptr);
        Pass();
    }
}

TEST_F(WidgetLifetimeTest, AnEditDeletedOnItsChangeWhileTyping)
{
    struct Case {
        const char* what;
        bool toEnd;
        int key;
    };
    const Case cases[] = {
        {"a letter typed", true, kA},
        {"Backspace", true, kBackspace},
        {"Delete", false, kDelete},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto edit = std::make_unique<Edit>(ObjectInfo("\\\\test::edit", "\\\\Edit*", "\\\\void test(...)", "Edit"),
                                           desktop.get(), 100, 200, 20, "ab");
        if (c.toEnd)
            edit->CursorToEnd();
        edit->SetTabStop(1);
        Pass();
        ASSERT_EQ(Frame::GetFocusFrame(), edit.get());
        edit->SetEvent(kEventChange, EventInfo(&DeleteWidget<Edit>, &edit));
        Stroke(c.key);
        EXPECT_EQ(edit, nullptr);
        EXPECT_EQ(Frame::GetFocusFrame(), nullptr);
    }
}

TEST_F(WidgetLifetimeTest, APictureDeletedOnTheChangeOfItsHoverOrLeave)
{
    for (const bool leave : {false, true}) {
        SCOPED_TRACE(leave ? "leave" : "hover");
        auto picture = std::make_unique<Picture>(ObjectInfo("\\test::picture", "\\Picture*", "\\test", "Picture"),
                                                 desktop.get(), 10, 10, 20, Sprite("skin1_fly_block.bmp"));
        picture->BeginUpdate(1);
        picture->SetInactiveFile(Sprite("skin1_fly_block.bmp"));
        picture->SetActiveFile(Sprite("skin1_fly_block_active.bmp"));
        picture->EndUpdate();
        if (leave)
            picture->OnMouseFocus();
        picture->SetEvent(kEventChange, EventInfo(&DeleteWidget<Picture>, &picture));
        if (leave)
            picture->OnMouseLeave();
        else
            picture->OnMouseFocus();
        EXPECT_EQ(picture, nullptr);
        Pass();
    }
}

} // namespace
