// The base of every widget: a rectangle with its own surface, a place in the
// frame tree, 24 event callbacks, a font and the flags that the dispatch,
// the timers and the composition read.
//
// The code is split by concern, all members of Frame; a file with
// process-wide state keeps it in one record (ResetFrameState resets them all):
//   Frame.cpp         record, constructor and destructor, events, update
//                     lock, showing, property text
//   FrameTree.cpp     the frame tree, walks, positions and clipping
//   FrameSurface.cpp  the surface, texture tiling and composition
//   FrameDispatch.cpp the per-pass dispatch: hit test, mouse leave, input,
//                     focus and Tab navigation
//   FrameTimers.cpp   frame timers
//   FrameHint.cpp     the current hint box and its owner
#pragma once

#include "shell/DirectDrawSurface.hpp"
#include "shell/Object.hpp"
#include "toolkit/CollectionEvent.hpp"
#include "toolkit/FontInfo.hpp"
#include "toolkit/TreeNode.hpp"
#include "toolkit/UpdateLock.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Image;
class SurfaceComposition;

class Frame : public Object {
public:
    using Node = TreeNode<Frame*>;

    // Builds the record with the defaults; does not enter the tree, make a
    // surface or set position, size, z-order, parent or tab order.
    explicit Frame(ObjectInfo info);
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // Property text: the element "Frame" with the ID Name + "_Frame_inherit".
    int SaveProperties() override;
    int LoadProperties() override;

    // Clears the focus, hover and pressed frames when they are this frame,
    // ends its timers, takes the frame out of the tree if a widget has not,
    // and deletes the font and the surface. Raises no event.
    ~Frame() override;

    // Event operations, in table order. Each raises its event: the callback
    // stored for the id is called with its argument. OnKeyboard is the Tab
    // navigator (FrameDispatch.cpp); called as the focus frame's own
    // keyboard operation it raises event 20.
    virtual void OnEvent0();
    virtual void OnEvent12();
    virtual void OnChange();
    virtual void OnSetFocus();
    virtual void OnKillFocus();
    virtual void OnHide();
    virtual void OnShow();
    virtual void OnMouseClick();
    virtual void OnEvent4();
    virtual void OnMouseDown();
    virtual void OnMouseUp();
    virtual void OnMouseFocus();
    virtual void OnMouseMove();
    virtual void OnMouseWheel();
    virtual void OnEvent7();
    virtual void OnEvent8();
    virtual void OnKeyboard();
    virtual void OnEvent22();
    virtual void OnEvent21();
    virtual void OnTimer();
    virtual void OnHint();
    virtual void OnMouseLeave();
    virtual void OnResize();
    virtual void OnDestroy();

    // Nothing in Frame; widgets store the selected flag and change their look.
    virtual void Select(int selected);
    // Nothing in Frame; widgets rebuild their surface from their content.
    virtual void CopyDCToParent();
    // Deletes the surface (and its registry entry).
    virtual void DeleteDC();

    // The update lock: a flag, not a counter. Begin with 1 also sets the
    // re-create flag; end and cancel clear both and return 1.
    virtual int BeginUpdate(int recreate);
    virtual int EndUpdate();
    virtual int CancelUpdate();
    virtual int IsUpdating();

    // Calls the callback stored for the id, when there is one.
    void RaiseEvent(int id);
    void SetEvent(int id, EventInfo info);

    // Shown flag, then OnHide for 0 and OnShow for any other value.
    void Show(int shown);
    void SetShown(int shown) { shown_ = shown; }
    int IsShown() const { return shown_; }
    // Only while shown: stores the flag and shows or hides the surface.
    void SetVisible(int visible);
    int GetVisible() const { return visible_; }
    // Whether pictures and bars build their images and surfaces (1 as a
    // process starts). With 0, for a board played headless, they keep
    // their files and values and build, decode and copy nothing; one made
    // meanwhile shows nothing until its next rebuild.
    static void SetDrawing(int drawing);
    static int IsDrawing();
    // The width, then the height, := the given, each recalculated (modes 3
    // and 4) and followed by OnResize when it came out otherwise.
    void FollowSize(int width, int height);

    // ---- plain accessors
    void SetEnabled(int enabled) { enabled_ = enabled; }
    int GetEnabled() const { return enabled_; }
    // The tree keeps the old key until ReinsertFrame.
    void SetZOrder(int z) { zOrder_ = z; }
    int GetZOrder() const { return zOrder_; }
    void SetLeft(int left) { left_ = left; }
    void SetTop(int top) { top_ = top; }
    void SetWidth(int width) { width_ = width; }
    void SetHeight(int height) { height_ = height; }
    int GetLeft() const { return left_; }
    int GetTop() const { return top_; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    void SetHintShow(int show) { hintShow_ = show; }
    int GetHintShow() const { return hintShow_; }
    void SetHint(std::string hint) { hint_ = std::move(hint); }
    std::string GetHint() const { return hint_; }
    std::string GetHintText() const { return hint_; }
    void SetFixedStepTimers(int fixed) { fixedStepTimers_ = fixed; }
    int GetFixedStepTimers() const { return fixedStepTimers_; }
    void SetKeepDC(int keep) { keepDC_ = keep; }
    int GetKeepDC() const { return keepDC_; }
    void SetMouseIn(int in) { mouseIn_ = in; }
    int GetMouseIn() const { return mouseIn_; }
    void SetMouseKnown(int known) { mouseKnown_ = known; }
    int GetMouseKnown() const { return mouseKnown_; }
    void SetScrollX(int x) { scrollX_ = x; }
    void SetScrollY(int y) { scrollY_ = y; }
    int GetScrollX() const { return scrollX_; }
    int GetScrollY() const { return scrollY_; }
    void SetScrollStepX(int step) { scrollStepX_ = step; }
    int GetScrollStepX() const { return scrollStepX_; }
    void SetScrollStepY(int step) { scrollStepY_ = step; }
    int GetScrollStepY() const { return scrollStepY_; }
    void SetContentWidth(int width) { contentWidth_ = width; }
    int GetContentWidth() const { return contentWidth_; }
    void SetContentHeight(int height) { contentHeight_ = height; }
    int GetContentHeight() const { return contentHeight_; }
    int CanScrollLeft() const { return scrollX_ > 0 ? 1 : 0; }
    int CanScrollUp() const { return scrollY_ > 0 ? 1 : 0; }
    int CanScrollRight() const;
    int CanScrollDown() const;
    int GetAbsX() const { return absX_; }
    int GetAbsY() const { return absY_; }
    // Each stores one clip field, then UpdateClipFlag(0).
    void SetClipX(int x);
    void SetClipY(int y);
    void SetClipWidth(int width);
    void SetClipHeight(int height);
    int GetClipX() const { return clipX_; }
    int GetClipY() const { return clipY_; }
    int GetClipWidth() const { return clipWidth_; }
    int GetClipHeight() const { return clipHeight_; }
    int GetClipWhole() const { return clipWhole_; }
    int GetInsideClip() const { return insideClip_; }
    void SetComposed(int composed) { composed_ = composed; }
    int GetComposed() const { return composed_; }
    void SetFirstDraw(int first) { firstDraw_ = first; }
    int GetFirstDraw() const { return firstDraw_; }
    void SetChanged(int changed) { changed_ = changed; }
    int GetChanged() const { return changed_; }
    void SetRefillTexture() { refillTexture_ = 1; }
    int GetRefillTexture() const { return refillTexture_; }
    // Repaint count + 1, repaint request and changed flag := 1.
    void MarkChanged();
    unsigned GetRepaintCount() const { return repaintCount_; }
    int GetRepaintRequest() const { return repaintRequest_; }
    DirectDrawSurface* GetDC() const { return dc_.get(); }
    Frame* GetParent() const { return parent_; }
    void SetBorderColor(unsigned color) { borderColor_ = color; }
    unsigned GetBorderColor() const { return borderColor_; }
    void SetMarginX(int margin) { marginX_ = margin; }
    int GetMarginX() const { return marginX_; }
    void SetMarginY(int margin) { marginY_ = margin; }
    int GetMarginY() const { return marginY_; }
    void SetSelected(int selected) { selected_ = selected; }
    int GetSelected() const { return selected_; }
    void SetNotifyFrame(Frame* frame) { notify_ = frame; }
    Frame* GetNotifyFrame() const { return notify_; }
    void SetCursor(int shape) { cursor_ = shape; }
    int GetCursor() const { return cursor_; }
    void SetTransparent(int transparent) { transparent_ = transparent; }
    int GetTransparent() const { return transparent_; }
    // With 0 the pointer passes through the frame to what lies under it:
    // the hit test never takes it (its children it still may).
    void SetTakesPointer(int takes) { takesPointer_ = takes; }
    FontInfo* GetFont() const { return font_.get(); }
    void SetTabOrder(unsigned order) { tabOrder_ = order; }
    unsigned GetTabOrder() const { return tabOrder_; }
    int GetTabStop() const { return tabStop_; }
    void SetTexture(std::string file) { texture_ = std::move(file); }
    std::string GetTexture() const { return texture_; }
    void SetScrollExtentFlag(int flag) { scrollExtent_ = flag; }
    int GetScrollExtentFlag() const { return scrollExtent_; }
    int GetRecreate() const { return updateLock_.Recreate(); }
    // Whether the record's Class is "ScrollButton" or "Container".
    bool IsScrollButton() const { return isScrollButton_; }
    bool IsContainer() const { return isContainer_; }

    // ---- focus, hover and pressed frames (process-wide)
    // Deselects the old focus frame when it differs and is selected, then
    // the focus becomes the frame (null clears it). Raises no event.
    static void SetFocusFrame(Frame* frame);
    static Frame* GetFocusFrame();
    static void SetHoverFrame(Frame* frame);
    static Frame* GetHoverFrame();
    static void SetPressedFrame(Frame* frame);
    static Frame* GetPressedFrame();

    // ---- the per-pass dispatch (FrameDispatch.cpp)
    // The input pass, once per pass on the desktop, in this order: the mouse
    // polled (its per-pass flags reset first); hit test and mouse leave when
    // the pointer moved (or a new hit test is due); the input events; the
    // keyboard polled and the click cleared, so keys reach the handlers one
    // pass later; the timers; the focus frame kept selected.
    void HandlerEvents();
    // The hover candidate: the shown frame that takes the pointer with the
    // greatest z-order (above 0) containing the point, else the root; left
    // as the current node.
    void HitTest(int x, int y);
    // OnMouseLeave on every frame of the tree but the hover frame.
    void SendMouseLeave(int x, int y);
    // Focus, keyboard, pointer and button events. When a callback destroys
    // the hover or focus frame the rest of the events are skipped.
    void HandlerInput();
    // The visible tab stop with the smallest tab order becomes the focus
    // (none when there is none); no event.
    static void FocusFirstTab();
    // The visible tab stop with the next tab order after the given one
    // becomes the focus (unchanged when none); the tab counter becomes the
    // greatest tab order seen.
    static void FocusNextTab(unsigned tabOrder);
    // With 1 also moves the focus to the first tab stop, or to this frame
    // when there is none.
    void SetTabStop(int tabStop);
    static void SetRefreshHover(int refresh);
    static void RequestFocusFirst(int request);
    static unsigned GetTabCounter();

    // ---- frame timers (FrameTimers.cpp)
    // Appends a timer firing the owner's OnTimer (OnHint for the hint
    // delay). With replace the owner's first timer goes first (at once, or
    // marked dead inside the dispatch). A null owner inserts nothing.
    void InsertTimer(Frame* owner, int period, int third, int type, int replace);
    // Once per pass (on the desktop).
    void HandlerTimers();
    // The owner's first timer gets the removed flag.
    static void MarkTimersRemoved(Frame* owner);
    // Outside the dispatch deletes the owner's first timer; nothing inside.
    static void RemoveTimer(Frame* owner);
    // Outside the dispatch deletes every timer; inside, every timer in the
    // list now is marked dead and freed at the end of the dispatch, while
    // timers inserted later stay.
    static void DeleteAllTimers();
    // Deletes the removed and dead timers; nothing while the dispatch runs
    // (the dispatch sweeps at its end).
    static void SweepTimers();
    static void SetTimersPaused(int paused);
    static int GetTimersPaused();
    // The timer records the list holds, dead ones until they are freed.
    static int GetTimerCount();
    static bool IsDispatchingTimers();

    // ---- the current hint (FrameHint.cpp)
    // Deletes the current hint (and removes its owner's first timer), then
    // the hint and its owner become the current ones. The hint is owned.
    static void SetCurrentHint(Object* hint, Frame* owner);
    // Null: deletes the current hint and forgets (and removes the first
    // timer of) its owner; the owner: the same; any other frame: nothing.
    static void RemoveCurrentHint(Frame* owner);
    static Object* GetCurrentHint();
    static Frame* GetCurrentHintOwner();

    // ---- the frame tree (FrameTree.cpp)
    // Enters the frame under the parent: a parent outside the tree becomes
    // null (the frame then stays outside the tree); no parent means the root,
    // and the first frame becomes the root. Gives the next tab order and
    // tab stop 0.
    static void InsertFrame(Frame* frame, Frame* parent);
    // Re-keys the frame under the parent by its current z-order.
    static void ReinsertFrame(Frame* frame, Frame* parent);
    // Takes the frame's node out of the tree and frees it. Its children are
    // detached: their parent (and a notify frame that was this frame)
    // become null and they leave the tree with their own subtrees.
    static void DeleteFrame(Frame* frame);
    // Forgets the root and the current node.
    static void ResetTree();
    // Every record of the frames (the dispatch, the timers, the tree, the
    // hint, drawing) as at the start of a process: the hint and every timer
    // deleted. No other frame may be left.
    static void ResetFrameState();
    static Frame* GetRoot();
    // The node the last lookup or hit test left current; null when none.
    static Node* GetCurrentNode();
    // Whether the frame's node is reachable from the root.
    static bool IsInTree(const Frame* frame);
    Node* GetNode() const { return node_; }

    // Depth-first from the frame, a frame before its children, children in
    // ascending z-order; visit returns whether to enter the frame's
    // children. Children are read when their parent's turn comes, and frames
    // destroyed by a callback meanwhile are skipped, so callbacks may change
    // the tree.
    static void WalkTree(Frame* start, const std::function<bool(Frame*)>& visit);

    // ---- positions and clipping (FrameTree.cpp)
    // CalculateMode on the frame and on each ancestor up to the root.
    static void Recalculate(int mode, Frame* frame);
    // Modes 0 to 4: ExtendParent; 8: UpdatePosition; others: nothing.
    static void CalculateMode(int mode, Frame* frame);
    static void ExtendParent(Frame* frame);
    static void UpdatePosition(Frame* frame);
    static void UpdateSurfacePosition(Frame* frame);
    // Clips the frame against the parent's window; returns the inside-clip
    // flag (0 when nothing was done).
    static int CalculateClip(Frame* parent, Frame* frame, int sprite);
    void SetVisibleFromTree(int visible) { visible_ = visible; }
    void UpdateClipFlag(int value);
    static void RecalculateChildren(Frame* frame, Node* node);
    void RecalculateSubtree();
    static void CalculateScrollExtent(Frame* frame);
    // Half-open rectangle test.
    static int InRect(int x, int y, int rx, int ry, int rw, int rh);
    // Hit-test point test: the clip rectangle (or the whole box), all four
    // edges included. Raises an error for a null frame.
    int InFrame(int x, int y, Frame* frame);

    // ---- surface and composition (FrameSurface.cpp)
    // Makes sure the frame has a surface of Width x Height.
    void CreateDC();
    void ClearDC(std::uint32_t pixel);
    // Copies the part of a child surface that lies inside this frame's
    // surface in at (x, y), and hides the child surface.
    void SetDC(DirectDrawSurface* child, int x, int y);
    // The surface made (CreateDC), cleared and given the content at (0, 0);
    // false, with the surface deleted, when there is no content.
    bool SetOnlyDC(DirectDrawSurface* content);
    // Tiles the picture of the file over the destination; true when that
    // drew all of it with the picture unmoved.
    bool FillTexture(DirectDrawSurface* destination, const std::string& file);
    void Compose();
    // Copies the parent's composable children into its surface.
    static void ComposeChildren(Frame* parent, Node* node);
    // What a rebuild with the changed flag set makes of the surface: cleared
    // with the colour and composed whole (texture and all children, as
    // Compose). Drawn only where the children or the texture changed since
    // the last such rebuild, when that can be told.
    void Recompose(std::uint32_t background);

protected:
    // A widget's first set-up: the arrow cursor, enabled, visible, not
    // transparent, the box at (x, y) of the size, the z-order, and the
    // parent told of its changes.
    void SetUpWidget(Frame* parent, int x, int y, int zorder, int width = 0, int height = 0);

    int scrollExtent_ = 0;
    int marginX_ = 0;
    int marginY_ = 0;
    unsigned borderColor_ = 0;
    int repaintRequest_ = 0;
    int cursor_ = 0;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    int enabled_ = 1;
    int visible_ = 1;
    int shown_ = 1;
    int selected_ = 0;
    unsigned tabOrder_ = 0;
    int tabStop_ = 0;
    int transparent_ = 0;
    int takesPointer_ = 1;
    int zOrder_ = 0;
    int hintShow_ = 0;
    std::string hint_;
    int mouseIn_ = 0;
    int mouseKnown_ = 0;
    Frame* parent_ = nullptr;
    int fixedStepTimers_ = 1;
    int keepDC_ = 1;
    Frame* notify_ = nullptr;
    std::unique_ptr<FontInfo> font_;
    std::unique_ptr<DirectDrawSurface> dc_;
    int changed_ = 1;
    int firstDraw_ = 1;
    int refillTexture_ = 0;
    int scrollX_ = 0;
    int scrollY_ = 0;
    int scrollStepX_ = 0;
    int scrollStepY_ = 0;
    int contentHeight_ = 0;
    int contentWidth_ = 0;
    int absX_ = 0;
    int absY_ = 0;
    int clipWhole_ = 1;
    int clipX_ = 0;
    int clipY_ = 0;
    int clipWidth_ = 0;
    int clipHeight_ = 0;
    int insideClip_ = 1;
    int composed_ = 1;
    std::string texture_;
    // The texture's picture, kept between fills.
    std::unique_ptr<Image> textureImage_;
    // What the last Recompose drew.
    std::unique_ptr<SurfaceComposition> composition_;
    UpdateLock updateLock_;
    CollectionEvent events_;
    unsigned repaintCount_ = 0;

    // A frame pointer together with the frame's serial number, so that a
    // walk, or a widget after raising an event, can tell a frame destroyed
    // meanwhile (even when another frame took its address).
    struct Watch {
        Frame* frame = nullptr;
        std::uint64_t serial = 0;
        explicit Watch(Frame* f);
        bool Alive() const;
    };

private:
    Node* node_ = nullptr;
    std::uint64_t serial_ = 0;
    bool isScrollButton_ = false;
    bool isContainer_ = false;

    static void Register(Frame* frame);
    // Marks dead (inside the timer dispatch) or deletes the frame's timers.
    static void KillTimersOf(const Frame* frame);
    static void MakeCurrent(Frame* frame);
    static void Unregister(const Frame* frame);
    static void WalkNode(Frame* frame, const std::function<bool(Frame*)>& visit);
    // The children of the node a composition of this frame copies, in
    // order: copy(child, x, y) for each (its inside-clip flag 1); the
    // surfaces of those outside the window are hidden. Only the arrow
    // buttons and the children after the first one unless `full`.
    void WalkComposed(Node* node, bool full, const std::function<void(Frame*, int, int)>& copy);
    // The texture's kept picture while it is the cache's picture of the
    // file; null when a fill would load it anew.
    DirectDrawSurface* TexturePicture(const std::string& file) const;
    // The rotation of the next fill with the picture (the repaint count,
    // reset when it reached the picture's height).
    int TextureOffset(const DirectDrawSurface& picture);

    // The dispatch state, one set for the program (FrameDispatch.cpp).
    struct DispatchState {
        // Under the pointer, pressed by the left button, with the keyboard.
        Frame* hoverFrame = nullptr;
        Frame* pressedFrame = nullptr;
        Frame* focusFrame = nullptr;
        // 1 from a press until its release is handled.
        int buttonLatch = 0;
        // A new hit test on the next pass; the first tab stop focused on the
        // next pass (so the first pass of a run focuses it).
        int refreshHover = 0;
        int focusFirst = 1;
        // The pointer position of the last hit test.
        int lastX = -1;
        int lastY = -1;
        int tabLatch = 0;
        // The greatest tab order of the last Tab search; new frames get the
        // next one.
        unsigned tabCounter = 0;
        // Set while the Tab navigator calls the focus frame's keyboard
        // operation.
        bool navigating = false;
    };
    static DispatchState dispatch_;
    // The record of each file back to a new start.
    static void ResetDispatchState();
    static void ResetTimerState();
    static void ResetTreeState();
    static void ResetHintState();
};
