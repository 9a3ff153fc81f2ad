// The one current hint box and the frame that owns it.
#include "toolkit/Frame.hpp"

namespace {

// The one hint box shown, owned, and the frame it belongs to; never
// destroyed: a box still shown stays as it is at the end of the process.
struct HintState {
    std::unique_ptr<Object> box;
    Frame* owner = nullptr;
};
HintState& shownHint = *new HintState();

} // namespace

void Frame::SetCurrentHint(Object* hint, Frame* owner)
{
    shownHint.box.reset();
    if (shownHint.owner)
        RemoveTimer(shownHint.owner);
    shownHint.box.reset(hint);
    shownHint.owner = owner;
}

void Frame::RemoveCurrentHint(Frame* owner)
{
    if (owner && owner != shownHint.owner)
        return;
    if (shownHint.owner)
        RemoveTimer(shownHint.owner);
    shownHint.owner = nullptr;
    shownHint.box.reset();
}

void Frame::ResetHintState()
{
    RemoveCurrentHint(nullptr);
    shownHint = HintState{};
}

Object* Frame::GetCurrentHint() { return shownHint.box.get(); }
Frame* Frame::GetCurrentHintOwner() { return shownHint.owner; }
