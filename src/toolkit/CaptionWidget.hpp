// What the widgets that show their text through a Caption (Label, Edit)
// share: taking the caption's size and drawing it into their surface.
#pragma once

#include <string>

class Caption;
class Frame;

// The caption takes the text and the frame the caption's new size.
void ShowCaptionText(Frame& frame, Caption& caption, const std::string& text);

// The frame's surface made when it has none, cleared and given the
// caption's surface at (0, 0); false, with the frame's surface deleted, when
// there is no caption or it has no surface.
bool DrawCaption(Frame& frame, const Caption* caption);
