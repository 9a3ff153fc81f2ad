// The hint box of a widget that shows its own hint text at the pointer.
#pragma once

#include "toolkit/Frame.hpp"

#include <string>

// While the pointer is inside the widget: a new hint box with the widget's
// font and hint text at the pointer becomes the current hint, owned by the
// widget. Otherwise the widget's current hint, if it has one, goes. The
// class name names the hint's record ("\\Picture::hint" and so on).
void ShowWidgetHint(Frame& widget, const std::string& className);
