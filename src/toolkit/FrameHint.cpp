// The one current hint box and the frame that owns it.
#include "toolkit/Frame.hpp"

namespace {

std::unique_ptr<Object> currentHint;
Frame* hintOwner = nullptr;

} // namespace

void Frame::SetCurrentHint(Object* hint, Frame* owner)
{
    currentHint.reset();
    if (hintOwner)
        RemoveTimer(hintOwner);
    currentHint.reset(hint);
    hintOwner = owner;
}

void Frame::RemoveCurrentHint(Frame* owner)
{
    if (owner && owner != hintOwner)
        return;
    if (hintOwner)
        RemoveTimer(hintOwner);
    hintOwner = nullptr;
    currentHint.reset();
}

Object* Frame::GetCurrentHint() { return currentHint.get(); }
Frame* Frame::GetCurrentHintOwner() { return hintOwner; }
