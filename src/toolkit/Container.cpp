// Containers: the registry and the per-pass rebuild, composition with the
// background colour, the arrow buttons and scrolling, showing and resizing.
#include "toolkit/Container.hpp"

#include "shell/Exception.hpp"
#include "shell/Mouse.hpp"
#include "toolkit/WidgetHint.hpp"

#include <algorithm>
#include <limits>
#include <new>
#include <vector>

namespace {

// Key of a container whose constructor has not yet run and so has no z-order; the constructor
// replaces the entry with one under zOrder_.
constexpr int kProvisionalKey = std::numeric_limits<int>::min();

// Counts registry changes, so a walk knows when to check its snapshot.
std::uint64_t registryChanges = 0;

bool SameError(const ErrorInfo& a, const ErrorInfo& b)
{
    return a.level == b.level && a.info == b.info && a.function == b.function;
}

// Drops the records queued after the first `before` ones that repeat a
// record still queued.
void DropRepeatedErrors(std::size_t before)
{
    const std::vector<ErrorInfo>& queue = Exception::QueuedErrors();
    if (queue.size() <= before)
        return;
    // A copy, because the reference above shows the live queue, which ClearErrors empties. With
    // before at 1 and a queue of A, A, B, B, the copy starts as A and ends as A, B.
    std::vector<ErrorInfo> kept(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(before));
    bool dropped = false;
    for (std::size_t i = before; i < queue.size(); ++i) {
        const ErrorInfo& record = queue[i];
        if (std::any_of(kept.begin(), kept.end(), [&](const ErrorInfo& k) { return SameError(k, record); }))
            dropped = true;
        else
            kept.push_back(record);
    }
    if (!dropped)
        return;
    // The queue is emptied and refilled in its old order only when a repeat was found.
    Exception::ClearErrors();
    for (const ErrorInfo& record : kept)
        Exception requeued(record);
}

} // namespace

// ---------------------------------------------------------------- registry

Container::Registry& Container::GetRegistry()
{
    // Made at the first call, so a container can register however early it is created.
    static Registry registry;
    return registry;
}

// Registers the bare address before the constructor runs; nothing may use the entry as an object
// yet. If the insertion throws, the memory is freed and the exception goes on. If the constructor
// throws later, the language calls the matching operator delete, which removes the entry.
void* Container::operator new(std::size_t size)
{
    void* memory = ::operator new(size);
    try {
        GetRegistry().insert({kProvisionalKey, static_cast<Container*>(memory)});
    } catch (...) {
        ::operator delete(memory);
        throw;
    }
    ++registryChanges;
    return memory;
}

void Container::operator delete(void* memory)
{
    // After a normal destruction the entry is already gone and this finds nothing; it matters when
    // the constructor threw and the destructor never ran.
    Unregister(memory);
    ::operator delete(memory);
}

// Searches by address, not by key, because the entry may stand under the provisional key or a
// z-order. An address that is not registered changes nothing, so calling it twice does no harm.
void Container::Unregister(const void* memory)
{
    Registry& registry = GetRegistry();
    for (auto it = registry.begin(); it != registry.end(); ++it) {
        if (it->second == memory) {
            registry.erase(it);
            ++registryChanges;
            return;
        }
    }
}

// Compares addresses only and never reads through the pointer, so it can be asked about a
// container that has been deleted.
bool Container::IsRegistered(const Container* container)
{
    const Registry& registry = GetRegistry();
    return std::any_of(registry.begin(), registry.end(), [&](const auto& entry) { return entry.second == container; });
}

std::size_t Container::GetRegisteredCount()
{
    return GetRegistry().size();
}

void Container::RecalculateAll()
{
    const Registry& registry = GetRegistry();
    // The walk goes over a copy, since a rebuild may create or delete containers and so change the
    // registry. Containers added during the pass wait for the next one.
    std::vector<Container*> order;
    order.reserve(registry.size());
    for (auto it = registry.rbegin(); it != registry.rend(); ++it)
        order.push_back(it->second);
    // While the counter stands still, no entry has come or gone and the linear search in
    // IsRegistered can be spared.
    const std::uint64_t changes = registryChanges;
    for (Container* container : order) {
        // A container deleted by an earlier rebuild is skipped.
        if (registryChanges != changes && !IsRegistered(container))
            continue;
        // Marks where this container's errors begin, so only records it adds can be dropped as
        // repeats.
        const std::size_t queued = Exception::QueuedErrors().size();
        try {
            container->CopyDCToParent();
        } catch (...) {
            // This container keeps its surface until the next pass; the
            // others still draw.
        }
        // Also the errors the composition caught per child.
        if (Exception::QueuedErrors().size() > queued)
            DropRepeatedErrors(queued);
    }
}

// ---------------------------------------------------------------- life

Container::Container(ObjectInfo info, Frame* parent, int x, int y, int zorder, int width, int height)
    : Frame(std::move(info))
{
    SetUpWidget(parent, x, y, zorder, width, height);
    contentWidth_ = width;
    contentHeight_ = height;

    // Removes the provisional entry from operator new, or nothing when the object was not made
    // with new. Either way the insertion below leaves one entry, under the real z-order.
    Unregister(this);
    GetRegistry().insert({zOrder_, this});
    ++registryChanges;

    InsertFrame(this, parent);
    ReCreateObject();
    // With an update open the first drawing is left to a later rebuild.
    if (lock_.IsUpdating() == 0) {
        CreateDC();
        Container::CopyDCToParent();
        Recalculate(0, this);
    }
    // Settles the mouse state as outside from the start, instead of leaving it unknown until the
    // first event.
    Container::OnMouseLeave();
}

Container::~Container()
{
    // The arrows go first: they were made with this container as parent, and their callbacks point
    // at the ScrollButtons object.
    if (scrollbuttons_) {
        scrollbuttons_->DeleteButtons();
        scrollbuttons_.reset();
    }
    DeleteFrame(this);
    // A container not made with new leaves the registry here.
    Unregister(this);
}

// Makes only the holder of the arrows; ScrollEdge creates each arrow when its direction can first
// scroll. Running out of memory is reported through ThrowError, while other exceptions pass
// through.
void Container::ReCreateObject()
{
    const ObjectInfo own = GetInfo();
    try {
        scrollbuttons_ = std::make_unique<ScrollButtons>(
            ObjectInfo(own.Name() + "\\Container::scrollbuttons", own.Type() + "\\ScrollButtons*",
                       own.Function() + "\\void Container::ReCreateObject()", "ScrollButtons"));
    } catch (const std::bad_alloc&) {
        ThrowError("\\Container::scrollbuttons", "\\ScrollButtons*", "\\void Container::ReCreateObject()",
                   "Ptr is null!!!");
    }
}

// ---------------------------------------------------------------- rebuilding

void Container::Update()
{
    CreateDC();
    Container::CopyDCToParent();
    Recalculate(0, this);
}

void Container::CopyDCToParent()
{
    // Must come before the flags are tested, because hiding an arrow or applying a scroll sets
    // changed_ and so chooses the full recomposition in this same pass.
    CalculateScrolling();
    // changed_ takes precedence: after ApplyScroll both flags are 1, and only Recompose runs.
    if (changed_ == 1) {
        Recompose(backgroundColor_);
    } else if (firstDraw_ == 1) {
        SetRefillTexture();
        Compose();
    }
    // Tested before the flags are cleared; a pass in which nothing changed does not notify.
    if ((firstDraw_ == 1 || changed_ == 1) && notify_)
        notify_->SetChanged(1);
    firstDraw_ = 0;
    changed_ = 0;
}

void Container::DrawBorder()
{
    ClearDC(backgroundColor_);
    if (dc_)
        dc_->DrawBorder(borderColor_, 1, 1, 1, 1);
}

void Container::RefreshExtent()
{
    if (scrollExtent_ == 1)
        CalculateScrollExtent(this);
}

// ---------------------------------------------------------------- scrolling

void Container::CalculateScrolling()
{
    const bool horizontal = scrollMode_ == kScrollHorizontal || scrollMode_ == kScrollBoth;
    const bool vertical = scrollMode_ == kScrollVertical || scrollMode_ == kScrollBoth;
    if (!scrollbuttons_)
        return;
    if (horizontal) {
        ScrollEdge(ScrollButtons::kLeft);
        ScrollEdge(ScrollButtons::kRight);
    }
    if (vertical) {
        ScrollEdge(ScrollButtons::kUp);
        ScrollEdge(ScrollButtons::kDown);
    }
}

// Brings one arrow in line with the content. A direction that cannot scroll has its arrow hidden;
// a missing arrow is created, wired and applied at once; an existing one gets the current range
// and has a pending scroll applied.
void Container::ScrollEdge(int edge)
{
    ScrollButtons& buttons = *scrollbuttons_;
    int canScroll = 0;
    switch (edge) {
    case ScrollButtons::kLeft:
        canScroll = CanScrollLeft();
        break;
    case ScrollButtons::kRight:
        canScroll = CanScrollRight();
        break;
    case ScrollButtons::kUp:
        canScroll = CanScrollUp();
        break;
    default:
        canScroll = CanScrollDown();
        break;
    }
    buttons.SetCurrentButton(edge);
    if (!canScroll) {
        // A result of 1 asks for a recomposition, so the picture no longer shows the arrow.
        if (buttons.HideCurrentButton(0) == 1)
            changed_ = 1;
        return;
    }

    const bool horizontal = edge == ScrollButtons::kLeft || edge == ScrollButtons::kRight;
    const int axis = horizontal ? ScrollButtons::kHorizontal : ScrollButtons::kVertical;
    // The furthest offset: content 500 wide in a container 200 wide gives 300.
    const int range = horizontal ? contentWidth_ - width_ : contentHeight_ - height_;
    ScrollButton* button = buttons.GetButton(edge);
    if (!button) {
        int x = 0;
        int y = 0;
        int w = width_;
        int h = height_;
        // Left and right arrows take the full height, up and down arrows the full width. At width
        // 200 the right arrow starts at 200 - kArrowSize, flush with the edge.
        switch (edge) {
        case ScrollButtons::kLeft:
            w = kArrowSize;
            break;
        case ScrollButtons::kRight:
            x = width_ - kArrowSize;
            w = kArrowSize;
            break;
        case ScrollButtons::kUp:
            h = kArrowSize;
            break;
        default:
            y = height_ - kArrowSize;
            h = kArrowSize;
            break;
        }
        buttons.ReCreateObject(this, x, y, zOrder_ + kArrowZOffset, w, h, edge);
        buttons.SetCurrentLimiter(axis);
        if (Limiter* limiter = buttons.GetLimiter(axis)) {
            limiter->SetMax(range);
            // The step is given only when an arrow is created, whereas the range is refreshed on
            // later passes too.
            limiter->SetStep(horizontal ? scrollStepH_ : scrollStepV_);
        }
        button = buttons.GetButton(edge);
        if (!button)
            return;
        // Indexed by edge, so the order must match the values of kLeft, kRight, kUp and kDown.
        static constexpr EventInfo::Function kCallbacks[4] = {ScrollButtons::ScrollLeft, ScrollButtons::ScrollRight,
                                                              ScrollButtons::ScrollUp, ScrollButtons::ScrollDown};
        button->Show(1);
        // The callback receives the address of the ScrollButtons object, which therefore has to
        // outlive the arrow.
        button->SetEvent(kEventMouseFocus, EventInfo(kCallbacks[edge], &buttons));
        ApplyScroll();
        return;
    }
    buttons.SetCurrentLimiter(axis);
    // The content or the container may have changed size since the last pass, so the limit is
    // renewed before a scroll is applied.
    if (Limiter* limiter = buttons.GetLimiter(axis))
        limiter->SetMax(range);
    button->Show(1);
    if (button->GetScrolled() == 1) {
        ApplyScroll();
        button->SetScrolled(0);
    }
}

namespace {

// The limiter moves back by the pixels once.
void StepBack(Limiter& limiter, int pixels)
{
    const int step = limiter.GetStep();
    // Decrement moves by the limiter's own step, so the step is borrowed for one call and then
    // restored; otherwise later arrow scrolling would go by the wrong amount.
    limiter.SetStep(pixels);
    limiter.Decrement(0);
    limiter.SetStep(step);
}

} // namespace

void Container::ApplyScroll()
{
    if (scrollbuttons_) {
        ScrollButtons& buttons = *scrollbuttons_;
        // One row per axis: its limiter, the arrow flagged after a step back, the offset to fill
        // and the pending change of the content size.
        const struct {
            int limiter;
            int button;
            int* offset;
            int* change;
        } axes[2] = {{ScrollButtons::kHorizontal, ScrollButtons::kLeft, &scrollX_, &scrollStepX_},
                     {ScrollButtons::kVertical, ScrollButtons::kUp, &scrollY_, &scrollStepY_}};
        for (const auto& axis : axes) {
            buttons.SetCurrentLimiter(axis.limiter);
            Limiter* limiter = buttons.GetLimiter(axis.limiter);
            if (!limiter)
                continue;
            *axis.offset = limiter->GetValue();
            // The content shrank with its far end in view: scroll back by the
            // change, which reaches the offset at the next application.
            if (*axis.change < 0) {
                // The sign is turned because StepBack takes a distance: a change of -30 asks for
                // 30 pixels back.
                StepBack(*limiter, -*axis.change);
                buttons.SetCurrentButton(axis.button);
                if (ScrollButton* arrow = buttons.GetButton(axis.button))
                    arrow->SetScrolled(1);
            }
            *axis.change = 0;
        }
    }
    // Runs after both offsets are stored, so the subtree is recalculated with the new scroll
    // position.
    RecalculateSubtree();
    firstDraw_ = 1;
    changed_ = 1;
}

// ---------------------------------------------------------------- place, size, showing

void Container::SetLeft(int left)
{
    left_ = left;
    // Moving does not rebuild the container's own surface; its place is recalculated and notify_
    // is marked changed.
    Recalculate(1, this);
    if (notify_)
        notify_->SetChanged(1);
}

void Container::SetTop(int top)
{
    top_ = top;
    Recalculate(2, this);
    if (notify_)
        notify_->SetChanged(1);
}

void Container::SetWidth(int width)
{
    width_ = width;
    // The arrows were sized and placed for the old width; the next scrolling pass creates them
    // anew, each with its range and step.
    if (scrollbuttons_)
        scrollbuttons_->DeleteButtons();
    // Comes before the rebuild, whose scroll ranges depend on the content size.
    if (scrollExtent_ == 1)
        CalculateScrollExtent(this);
    if (lock_.IsUpdating() == 0)
        Container::Update();
}

void Container::SetHeight(int height)
{
    height_ = height;
    // The down arrow's place and the length of the side arrows depend on the height, so the arrows
    // are made anew here too.
    if (scrollbuttons_)
        scrollbuttons_->DeleteButtons();
    if (scrollExtent_ == 1)
        CalculateScrollExtent(this);
    if (lock_.IsUpdating() == 0)
        Container::Update();
}

void Container::Show(int shown)
{
    // Showing twice or hiding twice ends here, so OnShow and OnHide run only on a real change.
    if (shown == shown_)
        return;
    SetShown(shown);
    if (dc_)
        dc_->SetVisible(shown != 0 ? 1 : 0);
    // Only marks the container; the recomposition happens at the next CopyDCToParent.
    changed_ = 1;
    if (shown == 0)
        OnHide();
    else
        OnShow();
}

// ---------------------------------------------------------------- events

void Container::Select(int selected)
{
    SetSelected(selected);
}

void Container::OnMouseFocus()
{
    // The state changes only on entering, but the event is raised on every call.
    if (mouseIn_ == 0 || mouseKnown_ == 0) {
        mouseIn_ = 1;
        mouseKnown_ = 1;
    }
    RaiseEvent(kEventMouseFocus);
}

void Container::OnMouseLeave()
{
    // The unknown state counts as inside, so the constructor's call also resets the cursor. Later
    // calls with the mouse already outside leave the cursor alone but still raise the event.
    if (mouseIn_ == 1 || mouseKnown_ == 0) {
        mouseIn_ = 0;
        mouseKnown_ = 1;
        Mouse::SetCursorShape(0);
    }
    RaiseEvent(kEventMouseLeave);
}

void Container::OnHint()
{
    // The built-in hint is handled first, so a kEventHint callback runs after it.
    ShowWidgetHint(*this, "Container");
    RaiseEvent(kEventHint);
}
