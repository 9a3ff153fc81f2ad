// The per-pass input pass on the desktop: the mouse poll, the hit test and
// the mouse-leave walk, the input events with the focus and click rules, Tab
// navigation, the keyboard poll, the frame timers and the focus kept
// selected.
#include "toolkit/Frame.hpp"

#include "shell/Keyboard.hpp"
#include "shell/Mouse.hpp"

namespace {

constexpr int kTabKey = 0x0F;

int buttonLatch = 0;
int refreshHover = 0;
int focusFirst = 1;
int lastX = -1;
int lastY = -1;
int tabLatch = 0;
// Set while the Tab navigator calls the focus frame's keyboard operation.
bool navigating = false;

} // namespace

void Frame::SetRefreshHover(int refresh) { refreshHover = refresh; }
void Frame::RequestFocusFirst(int request) { focusFirst = request; }
unsigned Frame::GetTabCounter() { return tabCounter_; }

void Frame::ResetDispatchState()
{
    focusFrame_ = nullptr;
    hoverFrame_ = nullptr;
    pressedFrame_ = nullptr;
    buttonLatch = 0;
    refreshHover = 0;
    focusFirst = 1;
    lastX = -1;
    lastY = -1;
    tabLatch = 0;
    tabCounter_ = 0;
    ResetTimerState();
}

// ---------------------------------------------------------------- the pass

void Frame::HandlerEvents()
{
    // The mouse's moves, wheel and button of this pass.
    Mouse::ResetFrame();
    Mouse::Poll();

    const int x = Mouse::GetCursorX();
    const int y = Mouse::GetCursorY();
    if (!focusFrame_ || refreshHover == 1) {
        lastX = -1;
        lastY = -1;
        refreshHover = 0;
    }
    if (x != lastX || y != lastY) {
        HitTest(x, y);
        const Node* hit = GetCurrentNode();
        if (!hit)
            ThrowError("\\Frame::_current", "\\TreeNode<Frame*>*", "\\void Frame::HandlerEvents()", "Ptr is null!!!");
        if (!hit->GetValue())
            ThrowError("\\Frame::_value", "\\Frame*", "\\void Frame::HandlerEvents()", "Ptr is null!!!");
        hoverFrame_ = hit->GetValue();
        SendMouseLeave(x, y);
        lastX = x;
        lastY = y;
    }
    HandlerInput();
    // Keys pressed or released now reach the keyboard handlers on the next
    // pass; the click was this pass's.
    Keyboard::Poll();
    Mouse::ResetClick();
    HandlerTimers();
    if (focusFrame_ && focusFrame_->selected_ != 1)
        focusFrame_->Select(1);
}

void Frame::HitTest(int x, int y)
{
    Frame* result = GetRoot();
    int best = 0;
    WalkTree(result, [&](Frame* frame) {
        if (frame->shown_ != 1)
            return false;
        if (InFrame(x, y, frame) && frame->zOrder_ > best) {
            result = frame;
            best = frame->zOrder_;
        }
        return true;
    });
    MakeCurrent(result);
}

void Frame::SendMouseLeave(int, int)
{
    WalkTree(GetRoot(), [](Frame* frame) {
        if (frame != hoverFrame_)
            frame->OnMouseLeave();
        return true;
    });
}

void Frame::HandlerInput()
{
    Frame* const hover = hoverFrame_;
    const Watch hoverWatch(hover);

    // Whether a callback destroyed the hover or the focus frame of this pass.
    Frame* focus = nullptr;
    Watch focusWatch(nullptr);
    const auto gone = [&] { return (hover && !hoverWatch.Alive()) || (focus && !focusWatch.Alive()); };

    // Runs the input events; false as soon as one of them destroyed the
    // hover or the focus frame.
    const auto events = [&]() -> bool {
        if (focusFirst) {
            FocusFirstTab();
            focusFirst = 0;
            if (focusFrame_) {
                focusFrame_->Select(1);
                if (gone())
                    return false;
            }
        }
        focus = focusFrame_;
        focusWatch = Watch(focus);

        if (hover && hover->enabled_ == 1) {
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
                if (buttonLatch == 0) {
                    buttonLatch = 1;
                    pressedFrame_ = hover;
                    hover->OnMouseDown();
                    if (gone())
                        return false;
                }
            }
            if (buttonLatch == 1 && !Mouse::IsLeftButtonDown()) {
                buttonLatch = 0;
                if (Frame* pressed = pressedFrame_) {
                    pressed->OnMouseUp();
                    if (gone())
                        return false;
                }
                if (pressedFrame_ == hover) {
                    hover->OnMouseClick();
                    if (gone())
                        return false;
                }
            }
        }

        if (focus && hover && focusFrame_ && hoverFrame_ && focus->enabled_ == 1 && hover->enabled_ == 0)
            focus->Frame::OnKeyboard();
        return true;
    };
    events();
}

// ---------------------------------------------------------------- focus and Tab

void Frame::OnKeyboard()
{
    if (navigating) {
        RaiseEvent(kEventKeyboard);
        return;
    }
    const unsigned order = tabOrder_;
    if (Keyboard::IsKeyStroke(kTabKey) && tabLatch == 0) {
        Mouse::ShowCursor(0);
        tabLatch = 1;
        if (focusFrame_)
            focusFrame_->Select(0);
        if (focusFrame_)
            focusFrame_->OnKillFocus();
        if (order >= tabCounter_)
            FocusFirstTab();
        else
            FocusNextTab(order);
        if (focusFrame_)
            focusFrame_->Select(1);
        if (focusFrame_)
            focusFrame_->OnSetFocus();
    } else if (!Keyboard::IsKeyStroke(kTabKey)) {
        tabLatch = 0;
    }
    if (Frame* focus = focusFrame_) {
        struct Navigating {
            Navigating() { navigating = true; }
            ~Navigating() { navigating = false; }
        } scope;
        focus->OnKeyboard();
    }
}

void Frame::FocusFirstTab()
{
    focusFrame_ = nullptr;
    Frame* best = nullptr;
    WalkTree(GetRoot(), [&best](Frame* frame) {
        if (frame->shown_ == 0)
            return false;
        if (frame->visible_ == 1 && frame->tabStop_ == 1 && (!best || frame->tabOrder_ < best->tabOrder_))
            best = frame;
        return true;
    });
    if (best) {
        focusFrame_ = best;
        MakeCurrent(best);
    }
}

void Frame::FocusNextTab(unsigned tabOrder)
{
    tabCounter_ = 0;
    Frame* best = nullptr;
    WalkTree(GetRoot(), [&best, tabOrder](Frame* frame) {
        if (frame->visible_ == 0)
            return false;
        if (frame->tabStop_ == 1) {
            if (frame->tabOrder_ > tabCounter_)
                tabCounter_ = frame->tabOrder_;
            if (frame->tabOrder_ > tabOrder && (!best || frame->tabOrder_ < best->tabOrder_))
                best = frame;
        }
        return true;
    });
    if (best)
        focusFrame_ = best;
}

void Frame::SetTabStop(int tabStop)
{
    tabStop_ = tabStop;
    if (tabStop != 1)
        return;
    FocusFirstTab();
    if (!focusFrame_)
        SetFocusFrame(this);
}
