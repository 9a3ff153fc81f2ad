// The text field on the game's font and caret picture, driven through the
// dispatch: typing with Shift, Caps Lock and Num Lock, the maximum length,
// the editing keys, one key per pass, and the caret placed by a click and
// drawn at the cursor's boundary.
#include "GameWidgetFixture.hpp"
#include "toolkit/Edit.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace widgettest;

// Puts an Edit on the game's desktop, feeds it simulated keys and mouse moves, and compares its
// text, caret and pixels after each step. Input takes effect only as passes run, so the tests
// queue a key and then call Pass or a fixture helper. Keys go to the frame with the focus, which
// an edit gets from SetTabStop(1) and one more pass. Expected positions are measured with the
// edit's own font, so no glyph width is written into the tests.
constexpr int kA = 30;
constexpr int kB = 48;
constexpr int kC = 46;
constexpr int kD = 32;
constexpr int kX = 45;
constexpr int k1 = 2;
constexpr int kSlash = 53;
constexpr int kLeftBracket = 26;
constexpr int kSpace = 57;
constexpr int kEscape = 1;
constexpr int kBackspace = 14;
constexpr int kDelete = 211;
constexpr int kLeft = 203;
constexpr int kRight = 205;
constexpr int kHome = 199;
constexpr int kEnd = 207;
constexpr int kPad7 = 71;
constexpr int kPad0 = 82;
constexpr int kPadDot = 83;
constexpr int kPad4 = 75;
constexpr int kPadStar = 55;

class EditTest : public ::testing::Test, public GameWidgetFixture {
protected:
    void SetUp() override
    {
        if (!OpenGame(Mode::Window32))
            GTEST_SKIP() << "no generated data in " << kGameData;
    }
    // Googletest calls this even after SetUp has skipped the test, so CloseGame also runs after an
    // OpenGame that returned false.
    void TearDown() override { CloseGame(); }

    // The caller owns the edit, while the desktop is passed as its parent. The default x of 100 is
    // what the click test expects back from GetAbsX.
    std::unique_ptr<Edit> Make(const std::string& text, int x = 100, int y = 200)
    {
        return std::make_unique<Edit>(ObjectInfo("\\\\test::edit", "\\\\Edit*", "\\\\void test(...)", "Edit"),
                                      desktop.get(), x, y, 20, text);
    }
    // The width of a text in the edit's font.
    static int Width(Edit& edit, const std::string& text)
    {
        // Works on a copy, so that setting the text to measure leaves the edit's own font
        // description alone. TextWidth gives 0 for a font that is not in the cache, so the edit's
        // font must be loaded by then.
        FontInfo font = *edit.GetFont();
        font.SetText(text);
        return FontCache::TextWidth(&font);
    }
};

TEST_F(EditTest, ANewEditHoldsItsTextAndOneBlankAndStartsInactive)
{
    const auto empty = Make("");
    EXPECT_EQ(empty->GetText(), " ");
    EXPECT_EQ(empty->GetTextWithoutLastChar(), "");
    EXPECT_EQ(empty->GetCursorPosition(), 0);
    EXPECT_EQ(empty->GetCaretX(), 0);

    const auto edit = Make("ab");
    EXPECT_EQ(edit->GetText(), "ab ");
    EXPECT_EQ(edit->GetActive(), 0);
    EXPECT_EQ(edit->GetSelected(), 0);
    // The width covers the closing blank too, so it is wider than the typed text alone.
    EXPECT_EQ(edit->GetWidth(), Width(*edit, "ab "));
    EXPECT_EQ(edit->GetWidth(), edit->GetTextObject()->GetWidth());
    EXPECT_EQ(edit->GetHeight(), edit->GetFont()->GetLineHeight());
    EXPECT_EQ(edit->GetParent(), desktop.get());
    EXPECT_EQ(edit->GetNotifyFrame(), desktop.get());
    EXPECT_EQ(edit->GetCursor(), 10);
    // The caret's own surface is never shown; only the edit's copy is.
    ASSERT_NE(edit->GetCursorImage(), nullptr);
    EXPECT_EQ(edit->GetCursorImage()->GetVisible(), 0);
    // The end is the place before the closing blank: for "ab " the cursor goes to 2, not 3.
    edit->CursorToEnd();
    EXPECT_EQ(edit->GetCursorPosition(), 2);
    EXPECT_EQ(edit->GetCaretX(), Width(*edit, "ab"));
    EXPECT_EQ(edit->GetCursorImage()->GetLeft(), edit->GetCaretX());
}

TEST_F(EditTest, KeyStrokesEditTheText)
{
    struct Keys {
        int key;
        int with = -1; // a second key released in the same pass
    };
    struct Case {
        const char* what;
        const char* text;
        bool toEnd; // the caret starts at the end, else at 0
        // 0 sets no limit. The limit counts typed characters without the closing blank: with 3, a,
        // b and c go in, although the stored "abc " is four long, and d is refused.
        int maxLength;
        bool caps, num, shift;
        std::vector<Keys> strokes;
        const char* typed;
        int cursor;
    };
    // Longest trace: from "abc" with the caret at 3, Home gives 0, Right 1, x makes "axbc" with
    // the caret at 2, End gives 4, Left 3, and Backspace removes the b, leaving "axc" and 2. Shift
    // together with Caps Lock still gives a capital; the two do not cancel out.
    const Case cases[] = {
        {"a letter", "", false, 0, false, false, false, {{kA}}, "a", 1},
        {"typed at the caret", "bc", false, 0, false, false, false, {{kA}}, "abc", 1},
        {"a blank", "a", true, 0, false, false, false, {{kSpace}, {kB}}, "a b", 3},
        {"Caps Lock: capitals", "", false, 0, true, false, false, {{kA}, {kB}}, "AB", 2},
        {"Caps Lock leaves digits", "", false, 0, true, false, false, {{k1}}, "1", 1},
        {"Shift: capitals", "", false, 0, false, false, true, {{kA}}, "A", 1},
        {"Shift: the digit's sign", "", false, 0, false, false, true, {{k1}}, "!", 1},
        {"Shift: slash and bracket", "", false, 0, false, false, true, {{kSlash}, {kLeftBracket}}, "?{", 2},
        {"Shift and Caps Lock", "", false, 0, true, false, true, {{kA}, {k1}}, "A!", 2},
        {"Num Lock on: keypad digits", "", false, 0, false, true, false, {{kPad7}, {kPad0}, {kPadDot}}, "70.", 3},
        {"Num Lock off: keypad 7 is Home", "ab", true, 0, false, false, false, {{kPad7}}, "ab", 0},
        {"Num Lock off: keypad 4 is Left", "ab", true, 0, false, false, false, {{kPad4}, {kX}}, "axb", 2},
        {"Num Lock off: keypad dot is Delete", "ab", false, 0, false, false, false, {{kPadDot}}, "b", 0},
        {"keypad star types either way", "", false, 0, false, false, false, {{kPadStar}}, "*", 1},
        {"Enter and Escape type nothing", "a", true, 0, false, false, false, {{kEnter}, {kEscape}}, "a", 1},
        {"maximum length", "", false, 3, false, false, false, {{kA}, {kB}, {kC}, {kD}}, "abc", 3},
        {"room again after Backspace", "", false, 3, false, false, false,
         {{kA}, {kB}, {kC}, {kD}, {kBackspace}, {kD}, {kX}}, "abd", 3},
        {"keypad digit refused at the maximum", "ab", true, 2, false, true, false, {{kPad7}}, "ab", 2},
        {"Backspace", "abc", true, 0, false, false, false, {{kBackspace}}, "ab", 2},
        {"Backspace at the start", "abc", false, 0, false, false, false, {{kBackspace}}, "abc", 0},
        {"Delete", "abc", false, 0, false, false, false, {{kDelete}}, "bc", 0},
        {"Delete before the final blank", "abc", true, 0, false, false, false, {{kDelete}}, "abc", 3},
        {"Left at the start", "abc", false, 0, false, false, false, {{kLeft}}, "abc", 0},
        {"Right at the end", "abc", true, 0, false, false, false, {{kRight}}, "abc", 3},
        {"Home, Right, End, Left", "abc", true, 0, false, false, false,
         {{kHome}, {kRight}, {kX}, {kEnd}, {kLeft}, {kBackspace}}, "axc", 2},
        {"two keys in one pass: the lower code", "", false, 0, false, false, false, {{kB, kA}}, "a", 1},
        {"two editing keys in one pass", "abc", true, 0, false, false, false, {{kDelete, kBackspace}}, "ab", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto edit = Make(c.text);
        edit->SetMaxLength(c.maxLength);
        if (c.toEnd)
            edit->CursorToEnd();
        edit->SetTabStop(1);
        // Set before the first pass, so that the row's lock state already holds when its first key
        // arrives.
        platform::SetLockToggles(c.caps, c.num);
        Pass();
        ASSERT_EQ(Frame::GetFocusFrame(), edit.get());
        EXPECT_EQ(edit->GetActive(), 1);
        // Shift gets a pass of its own, so it is already down when the strokes begin, and it stays
        // down through all of them.
        if (c.shift) {
            platform::PushKey(kLeftShift, true);
            Pass();
        }
        for (const Keys& s : c.strokes) {
            if (s.with == -1)
                Stroke(s.key);
            else
                StrokeTogether(s.key, s.with);
        }
        // Two passes, because a release acts one pass after the pass that first sees it, as the
        // held key test below shows.
        if (c.shift) {
            platform::PushKey(kLeftShift, false);
            Pass();
            Pass();
        }
        EXPECT_EQ(edit->GetTextWithoutLastChar(), c.typed);
        EXPECT_EQ(edit->GetText(), std::string(c.typed) + " ");
        EXPECT_EQ(edit->GetCursorPosition(), c.cursor);
        // Ties the caret's pixel position to the cursor index: it must equal the width of the
        // characters before the cursor.
        EXPECT_EQ(edit->GetCaretX(), Width(*edit, std::string(c.typed).substr(0, c.cursor)));
        EXPECT_EQ(edit->GetTextObject()->GetCaption(), edit->GetText());
        EXPECT_EQ(edit->GetWidth(), Width(*edit, edit->GetText()));
        // Destroyed before the pass, so that this edit is gone when the next row checks the focus
        // of its own.
        edit.reset();
        platform::SetLockToggles(false, false);
        Pass();
    }
}

// Event callback; the pointer must be the address of an int, as the cast cannot check it.
void Count(void* counter)
{
    ++*static_cast<int*>(counter);
}

TEST_F(EditTest, AHeldKeyTypesOnReleaseAndEveryPassRaisesTheKeyEvent)
{
    auto edit = Make("");
    int keyEvents = 0;
    int changes = 0;
    // Both events are set before the first pass, so the pass that brings the focus is counted as
    // well.
    edit->SetEvent(kEventKeyboard, EventInfo(Count, &keyEvents));
    edit->SetEvent(kEventChange, EventInfo(Count, &changes));
    edit->SetTabStop(1);
    Pass();
    platform::PushKey(kA, true);
    // Holding the key does not repeat it: five passes with it down leave the text empty.
    for (int i = 0; i < 5; ++i)
        Pass();
    EXPECT_EQ(edit->GetTextWithoutLastChar(), "");
    platform::PushKey(kA, false);
    Pass();
    EXPECT_EQ(edit->GetTextWithoutLastChar(), "");
    // The pass before this one only sees the release; the letter appears in this one, and the pass
    // after it must not type it again.
    Pass();
    EXPECT_EQ(edit->GetTextWithoutLastChar(), "a");
    Pass();
    EXPECT_EQ(edit->GetTextWithoutLastChar(), "a");
    // One event for each pass, with or without a key: 1 for the focus, 5 held and 3 after the
    // release make 9. The text changed once.
    EXPECT_EQ(keyEvents, 9);
    EXPECT_EQ(changes, 1);
}

TEST_F(EditTest, AClickPutsTheCaretAtTheNearestBoundaryAndTheCaretIsDrawnThere)
{
    auto edit = Make("abc");
    Pass();
    const FontItem* item = FontCache::Find(edit->GetFont()->GetKey());
    ASSERT_NE(item, nullptr);
    const int wa = item->GetGlyphWidth('a');
    const int wb = item->GetGlyphWidth('b');
    const int wc = item->GetGlyphWidth('c');
    const int x0 = edit->GetAbsX();
    const int y = edit->GetAbsY() + 10;
    ASSERT_EQ(x0, 100);

    struct Case {
        const char* what;
        int x; // in the edit
        int cursor;
        int caret;
    };
    // A boundary wins up to and including the glyph's middle, rounded up. For a width of 5 the
    // limit is 5 - 5 / 2 = 3: x = 3 still gives cursor 0, and x = 4 gives 1. The closing blank
    // offers no place behind itself, so a click on it stays at 3.
    const Case cases[] = {
        {"left half of the first character", wa - wa / 2, 0, 0},
        {"right half of the first character", wa - wa / 2 + 1, 1, wa},
        {"middle of the second character", wa + wb - wb / 2, 1, wa},
        {"right half of the last typed character", wa + wb + wc - wc / 2 + 1, 3, wa + wb + wc},
        {"over the final blank", wa + wb + wc + 2, 3, wa + wb + wc},
        {"at the left edge", 0, 0, 0},
    };
    int clicks = 0;
    edit->SetEvent(kEventMouseClick, EventInfo(Count, &clicks));
    const DirectDrawSurface* caret = edit->GetCursorImage()->GetSurface();
    ASSERT_NE(caret, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Click(x0 + c.x, y);
        EXPECT_EQ(edit->GetCursorPosition(), c.cursor);
        EXPECT_EQ(edit->GetCaretX(), c.caret);
        EXPECT_EQ(edit->GetCursorImage()->GetLeft(), c.caret);
        // Hovered: active, and the caret's columns are the caret picture's.
        ASSERT_EQ(edit->GetActive(), 1);
        // Compares every caret column at the top, middle and bottom rows, which also shows that
        // the caret moved along with the cursor.
        for (int dx = 0; dx < caret->GetWidth(); ++dx)
            for (int dy : {0, caret->GetHeight() / 2, caret->GetHeight() - 1})
                EXPECT_EQ(edit->GetDC()->GetPixel(c.caret + dx, dy), caret->GetPixel(dx, dy)) << dx << "," << dy;
    }
    EXPECT_EQ(clicks, static_cast<int>(std::size(cases)));

    // The pointer leaves an edit without the focus: inactive, no caret.
    Click(x0 + wa - wa / 2 + 1, y);
    // The click just before was one pixel past the middle of the a, so this is the boundary after
    // it, at wa.
    const int caretX = edit->GetCaretX();
    MoveTo(600, 500);
    EXPECT_EQ(edit->GetActive(), 0);
    const DirectDrawSurface* text = edit->GetTextObject()->GetSurface();
    // The edit's top row must match the plain text picture again where the caret stood.
    for (int dx = 0; dx < caret->GetWidth(); ++dx)
        EXPECT_EQ(edit->GetDC()->GetPixel(caretX + dx, 0), text->GetPixel(caretX + dx, 0)) << dx;

    // With the focus it is kept active wherever the pointer is, and types
    // at the clicked place.
    edit->SetTabStop(1);
    Pass();
    EXPECT_EQ(edit->GetActive(), 1);
    EXPECT_EQ(edit->GetDC()->GetPixel(caretX, 0), caret->GetPixel(0, 0));
    // The pointer is still far outside, so the x can only go to the remembered cursor 1, between a
    // and b.
    Stroke(kX);
    EXPECT_EQ(edit->GetTextWithoutLastChar(), "axbc");
    EXPECT_EQ(edit->GetCursorPosition(), 2);
}

} // namespace
