// The per-pass input pass on the desktop: the mouse poll, the hit test and
// the mouse-leave walk, the input events with the focus and click rules, Tab
// navigation, the keyboard poll, the frame timers and the focus kept
// selected.
#include "toolkit/Frame.hpp"

#include "shell/Keyboard.hpp"
#include "shell/Mouse.hpp"

namespace {

// Runs one pass of input for the frame tree. HandlerEvents polls the mouse, looks for the frame
// under the cursor when the position changed, lets HandlerInput send the events, then polls the
// keyboard, runs the timers and selects the focus frame again. The static dispatch_ holds the
// hover and focus frames and carries the button latch and Tab state between passes. A callback may
// destroy either frame, so both are watched and the events stop once one is gone.
constexpr int kTabKey = 0x0F;

} // namespace

Frame::DispatchState Frame::dispatch_;

void Frame::SetRefreshHover(int refresh) { dispatch_.refreshHover = refresh; }
void Frame::RequestFocusFirst(int request) { dispatch_.focusFirst = request; }
unsigned Frame::GetTabCounter() { return dispatch_.tabCounter; }

void Frame::ResetDispatchState()
{
    dispatch_ = DispatchState{};
}

// ---------------------------------------------------------------- the pass

void Frame::HandlerEvents()
{
    // The mouse's moves, wheel and button of this pass.
    Mouse::ResetFrame();
    Mouse::Poll();

    const int x = Mouse::GetCursorX();
    const int y = Mouse::GetCursorY();
    // Setting -1 makes the comparison below differ, so the hit test runs even under a still mouse;
    // without a focus frame that happens on each pass.
    if (!dispatch_.focusFrame || dispatch_.refreshHover == 1) {
        dispatch_.lastX = -1;
        dispatch_.lastY = -1;
        dispatch_.refreshHover = 0;
    }
    if (x != dispatch_.lastX || y != dispatch_.lastY) {
        HitTest(x, y);
        const Node* hit = GetCurrentNode();
        if (!hit)
            ThrowError("\\Frame::_current", "\\TreeNode<Frame*>*", "\\void Frame::HandlerEvents()", "Ptr is null!!!");
        if (!hit->GetValue())
            ThrowError("\\Frame::_value", "\\Frame*", "\\void Frame::HandlerEvents()", "Ptr is null!!!");
        dispatch_.hoverFrame = hit->GetValue();
        SendMouseLeave(x, y);
        dispatch_.lastX = x;
        dispatch_.lastY = y;
    }
    HandlerInput();
    // Keys pressed or released now reach the keyboard handlers on the next
    // pass; the click was this pass's.
    Keyboard::Poll();
    Mouse::ResetClick();
    HandlerTimers();
    if (dispatch_.focusFrame && dispatch_.focusFrame->selected_ != 1)
        dispatch_.focusFrame->Select(1);
}

// The root is the answer when nothing else qualifies. The comparison is strict and starts at 0, so
// zOrder_ 0 cannot win and a tie stays with the first visited: 2, 5, 5 gives the second frame.
void Frame::HitTest(int x, int y)
{
    Frame* result = GetRoot();
    int best = 0;
    WalkTree(result, [&](Frame* frame) {
        if (frame->shown_ != 1)
            return false;
        if (frame->takesPointer_ == 1 && InFrame(x, y, frame) && frame->zOrder_ > best) {
            result = frame;
            best = frame->zOrder_;
        }
        return true;
    });
    MakeCurrent(result);
}

void Frame::SendMouseLeave(int, int)
{
    // The walk does not know where the mouse was before, so frames that never had it get
    // OnMouseLeave too; handlers must bear repeated calls.
    WalkTree(GetRoot(), [](Frame* frame) {
        if (frame != dispatch_.hoverFrame)
            frame->OnMouseLeave();
        return true;
    });
}

void Frame::HandlerInput()
{
    Frame* const hover = dispatch_.hoverFrame;
    const Watch hoverWatch(hover);

    // Whether a callback destroyed the hover or the focus frame of this pass.
    Frame* focus = nullptr;
    Watch focusWatch(nullptr);
    const auto gone = [&] { return (hover && !hoverWatch.Alive()) || (focus && !focusWatch.Alive()); };

    // Runs the input events; false as soon as one of them destroyed the
    // hover or the focus frame.
    const auto events = [&]() -> bool {
        if (dispatch_.focusFirst) {
            FocusFirstTab();
            dispatch_.focusFirst = 0;
            if (dispatch_.focusFrame) {
                dispatch_.focusFrame->Select(1);
                if (gone())
                    return false;
            }
        }
        focus = dispatch_.focusFrame;
        focusWatch = Watch(focus);

        if (hover && hover->enabled_ == 1) {
            // Tab hides the cursor, which stops a resting mouse from taking the focus back. Moving
            // it shows the cursor after this test, so hover can take the focus from the next pass
            // on.
            if (Mouse::IsCursorVisible()) {
                hover->OnMouseFocus();
                if (gone())
                    return false;
                if (hover != focus && hover->tabStop_ == 1) {
                    if (focus) {
                        focus->Select(0);
                        if (gone())
                            return false;
                        focus->OnKillFocus();
                        if (gone())
                            return false;
                    }
                    SetFocusFrame(hover);
                    if (gone())
                        return false;
                    hover->OnSetFocus();
                    if (gone())
                        return false;
                    hover->Select(1);
                    if (gone())
                        return false;
                }
            }
            if (focus) {
                // The qualified call bypasses overrides so that Tab is handled first;
                // Frame::OnKeyboard then makes the virtual call itself.
                focus->Frame::OnKeyboard();
                if (gone())
                    return false;
            }
            if (Mouse::HasMoved()) {
                Mouse::ShowCursor(1);
                hover->OnMouseMove();
                if (gone())
                    return false;
            }
            if (Mouse::HasWheelMoved()) {
                Mouse::ShowCursor(1);
                hover->OnMouseWheel();
                if (gone())
                    return false;
            }
            if (Mouse::IsLeftButtonDown()) {
                Mouse::ShowCursor(1);
                // The latch turns a held button into one OnMouseDown: down for three passes over
                // an enabled hover gives a call in the first and none in the other two.
                if (dispatch_.buttonLatch == 0) {
                    dispatch_.buttonLatch = 1;
                    dispatch_.pressedFrame = hover;
                    hover->OnMouseDown();
                    if (gone())
                        return false;
                }
            }
            if (dispatch_.buttonLatch == 1 && !Mouse::IsLeftButtonDown()) {
                dispatch_.buttonLatch = 0;
                if (Frame* pressed = dispatch_.pressedFrame) {
                    pressed->OnMouseUp();
                    if (gone())
                        return false;
                }
                // Press on A and release over B: A gets OnMouseUp, but B gets no OnMouseClick,
                // because pressedFrame is still A.
                if (dispatch_.pressedFrame == hover) {
                    hover->OnMouseClick();
                    if (gone())
                        return false;
                }
            }
        }

        // A disabled hover skips the block above, keyboard call included, so the focus frame gets
        // its keys here.
        if (focus && hover && dispatch_.focusFrame && dispatch_.hoverFrame && focus->enabled_ == 1 &&
            hover->enabled_ == 0)
            focus->Frame::OnKeyboard();
        return true;
    };
    events();
}

// ---------------------------------------------------------------- focus and Tab

void Frame::OnKeyboard()
{
    // The flag is up during the virtual call at the end of this method, so reaching this method
    // again from there raises the event instead of recursing without end.
    if (dispatch_.navigating) {
        RaiseEvent(kEventKeyboard);
        return;
    }
    const unsigned order = tabOrder_;
    if (Keyboard::IsKeyStroke(kTabKey) && dispatch_.tabLatch == 0) {
        Mouse::ShowCursor(0);
        dispatch_.tabLatch = 1;
        if (dispatch_.focusFrame)
            dispatch_.focusFrame->Select(0);
        if (dispatch_.focusFrame)
            dispatch_.focusFrame->OnKillFocus();
        // FocusNextTab leaves the highest tab order it met in tabCounter. With orders 1, 3 and 5,
        // Tab from 3 moves to 5 and sets the counter to 5; the next Tab finds 5 >= 5 and wraps to
        // 1.
        if (order >= dispatch_.tabCounter)
            FocusFirstTab();
        else
            FocusNextTab(order);
        if (dispatch_.focusFrame)
            dispatch_.focusFrame->Select(1);
        if (dispatch_.focusFrame)
            dispatch_.focusFrame->OnSetFocus();
    } else if (!Keyboard::IsKeyStroke(kTabKey)) {
        dispatch_.tabLatch = 0;
    }
    if (Frame* focus = dispatch_.focusFrame) {
        // The destructor lowers the flag even when the handler throws; left up, it would turn off
        // Tab navigation.
        struct Navigating {
            Navigating() { dispatch_.navigating = true; }
            ~Navigating() { dispatch_.navigating = false; }
        } scope;
        focus->OnKeyboard();
    }
}

// The focus is dropped before the search, so it stays null when no tab stop qualifies. Equal
// orders go to the frame visited first.
void Frame::FocusFirstTab()
{
    dispatch_.focusFrame = nullptr;
    Frame* best = nullptr;
    WalkTree(GetRoot(), [&best](Frame* frame) {
        if (frame->shown_ == 0)
            return false;
        if (frame->visible_ == 1 && frame->tabStop_ == 1 && (!best || frame->tabOrder_ < best->tabOrder_))
            best = frame;
        return true;
    });
    if (best) {
        dispatch_.focusFrame = best;
        MakeCurrent(best);
    }
}

void Frame::FocusNextTab(unsigned tabOrder)
{
    dispatch_.tabCounter = 0;
    Frame* best = nullptr;
    WalkTree(GetRoot(), [&best, tabOrder](Frame* frame) {
        if (frame->visible_ == 0)
            return false;
        if (frame->tabStop_ == 1) {
            if (frame->tabOrder_ > dispatch_.tabCounter)
                dispatch_.tabCounter = frame->tabOrder_;
            if (frame->tabOrder_ > tabOrder && (!best || frame->tabOrder_ < best->tabOrder_))
                best = frame;
        }
        return true;
    });
    if (best)
        dispatch_.focusFrame = best;
}

// Making a frame a tab stop moves the focus to the lowest order in the tree, not to this frame,
// which gets it when the search finds none, for example while it is not visible.
void Frame::SetTabStop(int tabStop)
{
    tabStop_ = tabStop;
    if (tabStop != 1)
        return;
    FocusFirstTab();
    if (!dispatch_.focusFrame)
        SetFocusFrame(this);
}
