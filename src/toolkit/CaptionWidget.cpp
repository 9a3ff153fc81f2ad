// New texts of the caption widgets.
#include "toolkit/CaptionWidget.hpp"

#include "toolkit/Caption.hpp"
#include "toolkit/Frame.hpp"

void ShowCaptionText(Frame& frame, Caption& caption, const std::string& text)
{
    caption.SetCaption(text);
    frame.FollowSize(caption.GetWidth(), caption.GetHeight());
}
