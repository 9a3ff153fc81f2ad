// Hint boxes of the widgets and the pointer notes they start from.
#include "toolkit/WidgetHint.hpp"

#include "shell/Mouse.hpp"
#include "toolkit/Hint.hpp"
#include "toolkit/TimerInfo.hpp"

#include <memory>
#include <new>

// Keeps a widget's pointer flags and its hint box in step. Entering drops whichever hint is shown
// and starts the delay; leaving drops only the widget's own. ShowWidgetHint looks at the inside
// flag again, since the pointer may have left during the delay.
void NoteMouseIn(Frame& widget)
{
    widget.SetMouseIn(1);
    widget.SetMouseKnown(1);
    if (widget.GetHintShow() == 1) {
        Frame::RemoveCurrentHint(nullptr);
        widget.InsertTimer(&widget, TimerInfo::kHintDelayMs, 1, TimerInfo::kHintDelay, 1);
    }
}

void NoteMouseOut(Frame& widget)
{
    widget.SetMouseIn(0);
    widget.SetMouseKnown(1);
    if (widget.GetHintShow() == 1)
        Frame::RemoveCurrentHint(&widget);
}

void ShowWidgetHint(Frame& widget, const std::string& className, HintRecord record)
{
    if (widget.GetMouseIn() != 1) {
        Frame::RemoveCurrentHint(&widget);
        return;
    }
    ObjectInfo info("\\\\" + className + "::hint", "\\\\Hint*", "\\\\void " + className + "::OnHint()", "Hint");
    // The literal parts are appended to the widget's own name, type and function, so the record
    // shows which widget made the hint.
    if (record == HintRecord::ExtendsOwn) {
        const ObjectInfo own = widget.GetInfo();
        info = ObjectInfo(own.Name() + info.Name(), own.Type() + info.Type(), own.Function() + info.Function(), "Hint");
    }
    std::unique_ptr<Hint> hint;
    try {
        hint = std::make_unique<Hint>(info, widget.GetFont(), Mouse::GetCursorX() + Hint::GetOffsetX(),
                                      Mouse::GetCursorY() + Hint::GetOffsetY(), 999999, widget.GetHintText());
    } catch (const std::bad_alloc&) {
        widget.ThrowError("\\" + className + "::hint", "\\Hint*", "void " + className + "::OnHint()",
                          "Ptr is null!!!");
    }
    // The box must outlive this call, so the local pointer gives up ownership here.
    Frame::SetCurrentHint(hint.release(), &widget);
}
