// The hint box of a widget that shows its own hint text at the pointer.
#pragma once

#include "toolkit/Frame.hpp"

#include <string>

// The pointer came into the widget: noted (inside, known); a widget that
// shows hints drops the current hint and starts its hint delay.
void NoteMouseIn(Frame& widget);
// The pointer left the widget: noted (outside, known); a widget that shows
// hints drops its own hint.
void NoteMouseOut(Frame& widget);

// How the hint's creation record is made: the class's literal record
// ("\\Picture::hint" and so on), or the widget's own record extended by it
// (labels and text fields).
enum class HintRecord { Literal, ExtendsOwn };

// While the pointer is inside the widget: a new hint box with the widget's
// font and hint text at the pointer becomes the current hint, owned by the
// widget. Otherwise the widget's current hint, if it has one, goes. The
// class name names the hint's record and the error raised when the box
// cannot be made.
void ShowWidgetHint(Frame& widget, const std::string& className, HintRecord record = HintRecord::Literal);
