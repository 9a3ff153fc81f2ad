// Rendering a caption and its property text.
#include "toolkit/Caption.hpp"

#include "shell/NumberText.hpp"
#include "shell/XMLText.hpp"
#include "toolkit/FontCache.hpp"
#include "toolkit/FontFilter.hpp"

// Renders a text with a borrowed font into a surface that the owner can fetch. Setters store the
// new value, mark the update lock and call Update, unless a batch is open; then EndUpdate does it.
// Update leads to ReCreateObject, which fetches glyphs, filters them into the coloured surface and
// takes the caption's size from the result. The font must be set, since rendering and the colour
// setters go through it.
Caption::Caption(ObjectInfo info, FontInfo* font, int left, int top, int zorder, std::string text)
    : Object(std::move(info))
    , font_(font)
    , text_(std::move(text))
    , left_(left)
    , top_(top)
    , zorder_(zorder)
{
    ReCreateObject();
}

Caption::~Caption()
{
    ReleaseFont();
}

void Caption::NullFont(const char* function) const
{
    ThrowError("\\Caption::font_info", "\\FontInfo*", function, "Ptr is null!!!");
}

void Caption::ReleaseFont()
{
    glyphSurface_.reset();
    textSurface_.reset();
}

void Caption::ReCreateObject()
{
    if (!font_)
        NullFont("\\void Caption::ReCreateObject()");
    // The font receives the text before the glyphs are fetched, because FontCache::Get is given
    // only the font.
    if (changed_ == 1) {
        ReleaseFont();
        font_->SetText(text_);
        glyphSurface_ = FontCache::Get(font_);
        changed_ = 0;
    }
    {
        const ObjectInfo own = GetInfo();
        FontFilter filter(ObjectInfo(own.Name() + "\\\\Caption::_font_filter", own.Type() + "\\\\FontFilter*",
                                     own.Function() + "\\\\void Caption::ReCreateObject(...)", "FontFilter"));
        // The old surface is released before its replacement is made, so the two do not exist side
        // by side.
        textSurface_.reset();
        textSurface_ = filter.GetFontFilter(font_->GetFillPicture().empty() ? 0 : 1, font_, glyphSurface_.get());
    }
    // Without glyphs whatever the filter returned is dropped, and the size becomes 0 by 0 below.
    if (!glyphSurface_)
        textSurface_.reset();
    if (!textSurface_) {
        width_ = 0;
        height_ = 0;
    } else {
        textSurface_->SetX(left_);
        textSurface_->SetY(top_);
        textSurface_->SetZOrder(zorder_);
        textSurface_->SetVisible(0);
        textSurface_->SetColorKey(0);
        width_ = textSurface_->GetWidth();
        height_ = textSurface_->GetHeight();
    }
    // The glyphs serve only as the filter's input; each rebuild has to fetch them again.
    glyphSurface_.reset();
}

void Caption::Update()
{
    if (updateLock_.Recreate() == 1) {
        // Forces a new fetch of the glyphs, which the last rebuild released. With changed_ at 0,
        // ReCreateObject would find none and drop the text surface.
        changed_ = 1;
        ReCreateObject();
    }
}

void Caption::SetLeft(int left)
{
    if (left != left_)
        left_ = left;
}

void Caption::SetTop(int top)
{
    if (top != top_)
        top_ = top;
}

void Caption::SetCaption(std::string text)
{
    if (text == text_) {
        // This cannot cancel a rebuild that a batch still owes: the lock keeps its mark, and
        // Update sets changed_ to 1 again.
        changed_ = 0;
        return;
    }
    text_ = std::move(text);
    changed_ = 1;
    updateLock_.MarkRecreate();
    if (updateLock_.IsUpdating() != 1)
        Update();
}

void Caption::SetBackgroundColor(int color)
{
    if (color == backgroundColor_)
        return;
    backgroundColor_ = color;
    if (!font_)
        NullFont("void Caption::SetBackgroundColor(...)");
    // Both colours are pushed, as the font belongs to someone else and may hold a different pair,
    // for example after LoadProperties, which leaves the font alone.
    font_->SetBackgroundColor(backgroundColor_);
    font_->SetCaptionColor(captionColor_);
    updateLock_.MarkRecreate();
    if (updateLock_.IsUpdating() != 1)
        Update();
}

void Caption::SetCaptionColor(int color)
{
    if (color == captionColor_)
        return;
    captionColor_ = color;
    if (!font_)
        NullFont("void Caption::SetCaptionColor(...)");
    font_->SetBackgroundColor(backgroundColor_);
    font_->SetCaptionColor(captionColor_);
    updateLock_.MarkRecreate();
    if (updateLock_.IsUpdating() != 1)
        Update();
}

void Caption::BeginUpdate(int recreate)
{
    updateLock_.Begin(recreate);
}

int Caption::EndUpdate()
{
    return updateLock_.End([this] { Update(); });
}

int Caption::SaveProperties()
{
    // Appends to the text that XMLBeginFile started; the object's name becomes the ID that
    // LoadProperties looks up.
    XMLOpenElement("Caption", GetInfo().Name());
    XMLAddAttribute("caption", text_);
    XMLAddAttribute("backgroundcolor", IntToStr(backgroundColor_));
    XMLAddAttribute("captioncolor", IntToStr(captionColor_));
    XMLAddAttribute("left", IntToStr(left_));
    XMLAddAttribute("top", IntToStr(top_));
    XMLAddAttribute("height", IntToStr(height_));
    XMLAddAttribute("width", IntToStr(width_));
    XMLAddAttribute("zorder", LongToStr(zorder_));
    XMLEndAttributes();
    XMLCloseElement("Caption");
    return 1;
}

int Caption::LoadProperties()
{
    // Opened with 0 so that loading does not mark the caption dirty by itself.
    updateLock_.Begin(0);
    XMLSelectNode(GetInfo().Name());
    text_ = XMLGetValue("caption");
    backgroundColor_ = StrToInt(XMLGetValue("backgroundcolor"));
    captionColor_ = StrToInt(XMLGetValue("captioncolor"));
    left_ = StrToInt(XMLGetValue("left"));
    top_ = StrToInt(XMLGetValue("top"));
    // The loaded size holds only until the next rebuild, which takes it from the surface.
    height_ = StrToInt(XMLGetValue("height"));
    width_ = StrToInt(XMLGetValue("width"));
    zorder_ = StrToLong(XMLGetValue("zorder"));
    XMLEndRead("");
    return updateLock_.End([this] { Update(); });
}
