// Size and drawing of the caption widgets.
#include "toolkit/CaptionWidget.hpp"

#include "toolkit/Caption.hpp"
#include "toolkit/Frame.hpp"

void ShowCaptionText(Frame& frame, Caption& caption, const std::string& text)
{
    caption.SetCaption(text);
    frame.FollowSize(caption.GetWidth(), caption.GetHeight());
}

bool DrawCaption(Frame& frame, const Caption* caption)
{
    DirectDrawSurface* text = caption ? caption->GetSurface() : nullptr;
    if (!text) {
        frame.DeleteDC();
        return false;
    }
    frame.CreateDC();
    frame.ClearDC(0);
    frame.SetDC(text, 0, 0);
    return true;
}
