// Scroll counters, arrow buttons and their callbacks.
#include "toolkit/ScrollButtons.hpp"

#include <new>

// Keeps a counter for each axis and a slot for each of four arrow buttons. ReCreateObject builds
// into the slot chosen by currentButton_, so SetCurrentButton has to come first. The static
// callbacks get the object back from a void pointer and call Scroll, which steps one counter,
// flags the arrow and makes both current for later calls such as SetCurrentStep or
// HideCurrentButton.
ScrollButtons::ScrollButtons(ObjectInfo info) : Object(std::move(info))
{
    CreateLimiters();
}

ScrollButtons::~ScrollButtons()
{
    // Arrow buttons that still exist are freed after this body, when GetLimiter already returns
    // null.
    DeleteLimiters();
}

void ScrollButtons::CreateLimiters()
{
    const ObjectInfo owner = GetInfo();
    const ObjectInfo record(owner.Name() + "\\ScrollButtons::scrolllimiters[x]", owner.Type() + "\\Limiter*",
                            owner.Function() + "\\void ScrollButtons::CreateLimiters()", "Limiter");
    for (auto& limiter : scrolllimiters_) {
        try {
            limiter = std::make_unique<Limiter>(record, 0u, 32, 0);
        } catch (const std::bad_alloc&) {
            ThrowError("\\ScrollButtons::scrolllimiters[x]", "\\Limiter*", "\\void ScrollButtons::CreateLimiters()",
                       "Ptr is null!!!");
        }
    }
}

void ScrollButtons::DeleteLimiters()
{
    for (auto& limiter : scrolllimiters_)
        limiter.reset();
}

void ScrollButtons::ReCreateObject(Frame* parent, int x, int y, int zorder, int width, int height, int direction)
{
    // The slot comes from currentButton_ but the picture from direction. Scroll finds arrows by
    // kLeft to kDown, so the two have to agree. An index outside 0..3 builds nothing.
    if (currentButton_ < 0 || currentButton_ > 3)
        return;
    auto& slot = scrollbuttons_[static_cast<std::size_t>(currentButton_)];
    // The old button leaves the tree before the new one enters it. If building fails, the slot
    // stays empty.
    slot.reset();
    const ObjectInfo owner = GetInfo();
    const ObjectInfo record(owner.Name() + "\\ScrollButtons::scrollbuttons[x]", owner.Type() + "\\ScrollButton*",
                            owner.Function() + "\\void ScrollButtons::ReCreateObject()", "ScrollButton");
    try {
        slot = std::make_unique<ScrollButton>(record, parent, x, y, zorder, width, height, direction);
    } catch (const std::bad_alloc&) {
        ThrowError("\\ScrollButtons::scrollbuttons[x]", "\\ScrollButon*", "\\void ScrollButtons::ReCreateObject()",
                   "Ptr is null!!!");
    }
}

void ScrollButtons::DeleteButtons()
{
    for (auto& button : scrollbuttons_)
        button.reset();
}

int ScrollButtons::HideCurrentButton(int)
{
    ScrollButton* button = GetButton(currentButton_);
    if (!button || button->IsShown() != 1)
        return 0;
    button->Show(0);
    return 1;
}

void ScrollButtons::SetCurrentStep(int step)
{
    if (Limiter* limiter = GetLimiter(currentLimiter_))
        limiter->SetStep(step);
}

int ScrollButtons::GetCurrentStep() const
{
    const Limiter* limiter = GetLimiter(currentLimiter_);
    return limiter ? limiter->GetStep() : 0;
}

Limiter* ScrollButtons::GetLimiter(int index) const
{
    // Checked before the cast, which would turn -1 into a huge index.
    if (index < 0 || index > 1)
        return nullptr;
    return scrolllimiters_[static_cast<std::size_t>(index)].get();
}

ScrollButton* ScrollButtons::GetButton(int index) const
{
    if (index < 0 || index > 3)
        return nullptr;
    return scrollbuttons_[static_cast<std::size_t>(index)].get();
}

void ScrollButtons::Scroll(int limiter, int button, bool up)
{
    // Both indices are set even when the counter or the arrow does not exist, and a missing arrow
    // does not stop the counter from stepping.
    currentLimiter_ = limiter;
    if (Limiter* counter = GetLimiter(limiter)) {
        if (up)
            counter->Increment(0);
        else
            counter->Decrement(0);
    }
    currentButton_ = button;
    if (ScrollButton* arrow = GetButton(button))
        arrow->SetScrolled(1);
}

void ScrollButtons::ScrollLeft(void* argument)
{
    // The cast holds only if the pointer was a ScrollButtons pointer when it became void. Left and
    // up count down, right and down count up.
    if (argument)
        static_cast<ScrollButtons*>(argument)->Scroll(kHorizontal, kLeft, false);
}

void ScrollButtons::ScrollRight(void* argument)
{
    if (argument)
        static_cast<ScrollButtons*>(argument)->Scroll(kHorizontal, kRight, true);
}

void ScrollButtons::ScrollUp(void* argument)
{
    if (argument)
        static_cast<ScrollButtons*>(argument)->Scroll(kVertical, kUp, false);
}

void ScrollButtons::ScrollDown(void* argument)
{
    if (argument)
        static_cast<ScrollButtons*>(argument)->Scroll(kVertical, kDown, true);
}
