// What the widgets that show their text through a Caption (Label, Edit)
// share: a new text shown at the caption's size.
#pragma once

#include <string>

class Caption;
class Frame;

// The caption takes the text and the frame the caption's new size.
void ShowCaptionText(Frame& frame, Caption& caption, const std::string& text);
