// Size and drawing of the caption widgets.
#include "toolkit/CaptionWidget.hpp"

#include "toolkit/Caption.hpp"
#include "toolkit/Frame.hpp"

void FollowCaptionSize(Frame& frame, const Caption& caption)
{
    frame.SetWidth(caption.GetWidth());
    Frame::Recalculate(3, &frame);
    if (frame.GetWidth() != caption.GetWidth())
        frame.OnResize();
    frame.SetHeight(caption.GetHeight());
    Frame::Recalculate(4, &frame);
    if (frame.GetHeight() != caption.GetHeight())
        frame.OnResize();
}

void ShowCaptionText(Frame& frame, Caption& caption, const std::string& text)
{
    caption.SetCaption(text);
    FollowCaptionSize(frame, caption);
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
