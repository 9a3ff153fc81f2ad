// The frame record: constructor and destructor, event raising, showing, the
// update lock, the plain accessors with behaviour, the reset of the frames'
// process state and the property text.
#include "toolkit/Frame.hpp"

#include "shell/Mouse.hpp"
#include "shell/NumberText.hpp"
#include "shell/SurfaceComposition.hpp"
#include "shell/XMLText.hpp"
#include "toolkit/Image.hpp"

#include <new>

namespace {

// Whether pictures and bars build their surfaces.
struct DrawingState {
    // Shared by all frames and read through IsDrawing; ResetFrameState sets it back to 1.
    int drawing = 1;
};
DrawingState drawingState;

} // namespace

Frame::Frame(ObjectInfo info) : Object(std::move(info))
{
    try {
        font_ = std::make_unique<FontInfo>();
    } catch (const std::bad_alloc&) {
        ThrowError("\\Frame::font", "\\FontInfo*", "Frame::Frame(...)", "Ptr is null!!!");
    }
    // The parameter was moved into the base, so the record is read back from there. The class name
    // is compared once and the two answers are kept, which spares IsScrollButton and IsContainer a
    // string comparison at each call.
    const ObjectInfo record = GetInfo();
    isScrollButton_ = record.Class() == "ScrollButton";
    isContainer_ = record.Class() == "Container";
    Register(this);
}

// The dispatch record is shared by all frames, so each of its pointers is cleared only when it is
// this frame; one left behind would dangle.
Frame::~Frame()
{
    // The widget part is gone: no select operation is worth calling here.
    if (dispatch_.focusFrame == this)
        dispatch_.focusFrame = nullptr;
    if (dispatch_.pressedFrame == this)
        dispatch_.pressedFrame = nullptr;
    if (dispatch_.hoverFrame == this)
        dispatch_.hoverFrame = nullptr;
    // No timer may call a frame that is gone.
    KillTimersOf(this);
    // Widgets leave the tree in their own destructors; a frame that did not
    // must not stay reachable.
    if (node_)
        DeleteFrame(this);
    Unregister(this);
}

void Frame::SetUpWidget(Frame* parent, int x, int y, int zorder, int width, int height)
{
    cursor_ = 0;
    enabled_ = 1;
    height_ = height;
    left_ = x;
    // The parent is stored only as the frame to notify. parent_ is not touched and the frame does
    // not enter the tree here.
    notify_ = parent;
    top_ = y;
    transparent_ = 0;
    visible_ = 1;
    width_ = width;
    zOrder_ = zorder;
}

// OnResize reports that the recalculation overruled the caller, not that the size differs from the
// old one: with a width of 100 that Recalculate extends to 120 it is called, with 100 kept it is
// not. The width is settled before the height is stored, so a call for the width still sees the
// old height, and one FollowSize can call OnResize twice.
void Frame::FollowSize(int width, int height)
{
    width_ = width;
    Recalculate(3, this);
    if (width_ != width)
        OnResize();
    height_ = height;
    Recalculate(4, this);
    if (height_ != height)
        OnResize();
}

// ---------------------------------------------------------------- events

void Frame::RaiseEvent(int id)
{
    // The entry is a local copy and no member is used after the call, so the callback may replace
    // its own event through SetEvent while it runs.
    const EventInfo entry = events_.Get(id);
    if (entry.GetFunction())
        entry.GetFunction()(entry.GetArgument());
}

void Frame::SetEvent(int id, EventInfo info)
{
    events_.Set(id, info);
}

// These base versions are the link between an operation and its callback: a widget that overrides
// one has to call it, or RaiseEvent, for the callback to run.
void Frame::OnEvent0() { RaiseEvent(kEvent0); }
void Frame::OnEvent12() { RaiseEvent(kEvent12); }
void Frame::OnChange() { RaiseEvent(kEventChange); }
void Frame::OnSetFocus() { RaiseEvent(kEventSetFocus); }
void Frame::OnKillFocus() { RaiseEvent(kEventKillFocus); }
void Frame::OnHide() { RaiseEvent(kEventHide); }
void Frame::OnShow() { RaiseEvent(kEventShow); }
void Frame::OnMouseClick() { RaiseEvent(kEventMouseClick); }
void Frame::OnEvent4() { RaiseEvent(kEvent4); }
void Frame::OnMouseDown() { RaiseEvent(kEventMouseDown); }
void Frame::OnMouseUp() { RaiseEvent(kEventMouseUp); }
void Frame::OnMouseFocus() { RaiseEvent(kEventMouseFocus); }
void Frame::OnMouseMove() { RaiseEvent(kEventMouseMove); }
void Frame::OnMouseWheel() { RaiseEvent(kEventMouseWheel); }
void Frame::OnEvent7() { RaiseEvent(kEvent7); }
void Frame::OnEvent8() { RaiseEvent(kEvent8); }
void Frame::OnEvent22() { RaiseEvent(kEvent22); }
void Frame::OnEvent21() { RaiseEvent(kEvent21); }
void Frame::OnTimer() { RaiseEvent(kEventTimer); }
void Frame::OnHint() { RaiseEvent(kEventHint); }
void Frame::OnMouseLeave() { RaiseEvent(kEventMouseLeave); }
void Frame::OnResize() { RaiseEvent(kEventResize); }
void Frame::OnDestroy() { RaiseEvent(kEventDestroy); }

void Frame::Select(int) {}

void Frame::CopyDCToParent() {}

// ---------------------------------------------------------------- update lock

int Frame::BeginUpdate(int recreate)
{
    return updateLock_.Begin(recreate);
}

int Frame::EndUpdate()
{
    return updateLock_.Cancel();
}

int Frame::CancelUpdate()
{
    // The qualified call runs Frame's own version even in a widget that overrides EndUpdate, so
    // cancelling does not start that widget's end-of-update work.
    return Frame::EndUpdate();
}

int Frame::IsUpdating()
{
    return updateLock_.IsUpdating();
}

// ---------------------------------------------------------------- showing

void Frame::Show(int shown)
{
    // Stored before the event, so a callback that asks IsShown gets the new value. The event is
    // raised at every call, even when the flag does not change, and visible_ stays as it was.
    shown_ = shown;
    if (shown == 0)
        OnHide();
    else
        OnShow();
}

void Frame::SetDrawing(int drawing)
{
    drawingState.drawing = drawing;
}

int Frame::IsDrawing()
{
    return drawingState.drawing;
}

void Frame::SetVisible(int visible)
{
    // While the frame is not shown the call is dropped whole, so visible_ keeps its last value for
    // a later Show. SetVisibleFromTree and LoadProperties write the field without this test.
    if (shown_ != 1)
        return;
    visible_ = visible;
    if (dc_)
        dc_->SetVisible(visible);
}

// ---------------------------------------------------------------- accessors

int Frame::CanScrollRight() const
{
    // With width 100 and content 200, a scroll of 50 gives 1 and a scroll of 100 gives 0, because
    // the window then ends where the content ends. The comparison is unsigned, so a negative sum
    // counts as a very large number and gives 0 for any content width from 0 up.
    return static_cast<unsigned>(width_ + scrollX_) < static_cast<unsigned>(contentWidth_) ? 1 : 0;
}

int Frame::CanScrollDown() const
{
    return static_cast<unsigned>(height_ + scrollY_) < static_cast<unsigned>(contentHeight_) ? 1 : 0;
}

void Frame::SetClipX(int x)
{
    clipX_ = x;
    // Changing the whole rectangle through the four setters runs this four times, the first three
    // with old and new fields mixed.
    UpdateClipFlag(0);
}

void Frame::SetClipY(int y)
{
    clipY_ = y;
    UpdateClipFlag(0);
}

void Frame::SetClipWidth(int width)
{
    clipWidth_ = width;
    UpdateClipFlag(0);
}

void Frame::SetClipHeight(int height)
{
    clipHeight_ = height;
    UpdateClipFlag(0);
}

void Frame::MarkChanged()
{
    // The count also feeds the rotation of the next texture fill, so an additional call can change
    // how the texture is drawn.
    ++repaintCount_;
    repaintRequest_ = 1;
    changed_ = 1;
}

// ---------------------------------------------------------------- process state

void Frame::ResetFrameState()
{
    // The hint goes first: if it is a frame, its destructor still uses the timers, the dispatch
    // record and the tree, which are reset below.
    ResetHintState();
    // The timers are deleted while their record still lists them; only then is the record itself
    // reset.
    DeleteAllTimers();
    ResetTimerState();
    ResetDispatchState();
    ResetTreeState();
    drawingState = DrawingState{};
}

// ---------------------------------------------------------------- focus, hover, pressed

void Frame::SetFocusFrame(Frame* frame)
{
    // The old frame is deselected while it is still the focus frame, so a Select override that
    // asks GetFocusFrame finds itself. Giving the focus to the same frame again does not deselect
    // it. The new frame is not selected here; the input pass keeps the focus frame selected.
    if (dispatch_.focusFrame && dispatch_.focusFrame != frame && dispatch_.focusFrame->selected_ == 1)
        dispatch_.focusFrame->Select(0);
    dispatch_.focusFrame = frame;
}

Frame* Frame::GetFocusFrame() { return dispatch_.focusFrame; }
void Frame::SetHoverFrame(Frame* frame) { dispatch_.hoverFrame = frame; }
Frame* Frame::GetHoverFrame() { return dispatch_.hoverFrame; }
void Frame::SetPressedFrame(Frame* frame) { dispatch_.pressedFrame = frame; }
Frame* Frame::GetPressedFrame() { return dispatch_.pressedFrame; }

// ---------------------------------------------------------------- property text

namespace {

// Each name belongs to the value at the same position in SaveProperties, so the two lists must
// change together: the loop there runs over the names and would read past the values if one were
// missing. LoadProperties looks values up by name and does not depend on the order.
const char* const kAttributes[] = {"cursor", "enabled", "Height", "hint", "hintshow", "Left", "selected",
                                   "taborder", "tabstop", "Top", "transparent", "visible", "Width", "zorder"};

} // namespace

int Frame::SaveProperties()
{
    // The tab order is unsigned but written as a signed number, so 4294967295 is saved as -1;
    // LoadProperties casts it back to the same value.
    const std::string values[] = {IntToStr(cursor_),
                                  IntToStr(enabled_),
                                  IntToStr(height_),
                                  hint_,
                                  IntToStr(hintShow_),
                                  IntToStr(left_),
                                  IntToStr(selected_),
                                  IntToStr(static_cast<std::int32_t>(tabOrder_)),
                                  IntToStr(tabStop_),
                                  IntToStr(top_),
                                  IntToStr(transparent_),
                                  IntToStr(visible_),
                                  IntToStr(width_),
                                  IntToStr(zOrder_)};
    XMLOpenElement("Frame", GetInfo().Name() + "_Frame_inherit");
    for (std::size_t i = 0; i < std::size(kAttributes); ++i)
        XMLAddAttribute(kAttributes[i], values[i]);
    XMLEndAttributes();
    XMLCloseElement("Frame");
    return 1;
}

// Writes the fields directly instead of going through setters or Select: no event is raised, no
// position is recalculated, and an existing surface is neither resized nor shown or hidden. A
// frame already in the tree keeps its old key there until ReinsertFrame, even when the loaded
// z-order differs.
int Frame::LoadProperties()
{
    XMLSelectNode(GetInfo().Name() + "_Frame_inherit");
    cursor_ = Mouse::ValidateCursorShape(StrToInt(XMLGetValue("cursor")));
    enabled_ = StrToInt(XMLGetValue("enabled"));
    height_ = StrToInt(XMLGetValue("Height"));
    hint_ = XMLGetValue("hint");
    hintShow_ = StrToInt(XMLGetValue("hintshow"));
    left_ = StrToInt(XMLGetValue("Left"));
    selected_ = StrToInt(XMLGetValue("selected"));
    tabOrder_ = static_cast<unsigned>(StrToInt(XMLGetValue("taborder")));
    tabStop_ = StrToInt(XMLGetValue("tabstop"));
    top_ = StrToInt(XMLGetValue("Top"));
    transparent_ = StrToInt(XMLGetValue("transparent"));
    visible_ = StrToInt(XMLGetValue("visible"));
    width_ = StrToInt(XMLGetValue("Width"));
    zOrder_ = StrToInt(XMLGetValue("zorder"));
    XMLEndRead("");
    return 1;
}
