// Hint boxes of the widgets.
#include "toolkit/WidgetHint.hpp"

#include "shell/Mouse.hpp"
#include "toolkit/Hint.hpp"

#include <memory>
#include <new>

void ShowWidgetHint(Frame& widget, const std::string& className)
{
    if (widget.GetMouseIn() != 1) {
        Frame::RemoveCurrentHint(&widget);
        return;
    }
    std::unique_ptr<Hint> hint;
    try {
        hint = std::make_unique<Hint>(ObjectInfo("\\\\" + className + "::hint", "\\\\Hint*",
                                                 "\\\\void " + className + "::OnHint()", "Hint"),
                                      widget.GetFont(), Mouse::GetCursorX() + Hint::GetOffsetX(),
                                      Mouse::GetCursorY() + Hint::GetOffsetY(), 999999, widget.GetHintText());
    } catch (const std::bad_alloc&) {
        widget.ThrowError("\\" + className + "::hint", "\\Hint*", "void " + className + "::OnHint()",
                          "Ptr is null!!!");
    }
    Frame::SetCurrentHint(hint.release(), &widget);
}
