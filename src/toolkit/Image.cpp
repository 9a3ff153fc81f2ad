// Images placed from the picture cache.
#include "toolkit/Image.hpp"

#include "shell/NumberText.hpp"
#include "shell/Resource.hpp"
#include "shell/XMLText.hpp"

namespace {

// Places a cached picture on screen by writing position, depth and visibility to its surface, and
// takes the image's size from that surface. Position and visibility setters write straight to the
// surface, while a change of transparency goes through a rebuild. The property text is stored
// under this fixed ID, which saving and loading must share.
const char* const kImageId = "Unique key";

} // namespace

Image::Image(ObjectInfo info, int left, int top, int zOrder, std::string picture)
    : Object(std::move(info)), picture_(std::move(picture)), left_(left), top_(top), zOrder_(zOrder)
{
    ReCreateObject();
}

Image::~Image() = default;

void Image::ReCreateObject()
{
    const std::string function = "\\void Image::ReCreateObject(): " + picture_;
    surface_ = Resource::GetSurface(picture_, 0, 0, 0);
    // Checked before the first use, since everything below writes to the surface.
    if (!surface_)
        ThrowError("\\Image::image", "\\DirectDrawSurface*", function, "Ptr is null!!!");
    surface_->SetX(left_);
    surface_->SetY(top_);
    surface_->SetZOrder(zOrder_);
    surface_->SetVisible(visible_);
    // The colour key is set only here, which is why SetTransparent has to ask for a rebuild.
    if (transparent_ == 1 && Failed(surface_->SetColorKey(0)))
        ThrowError("\\Image::this", "\\Image*", function, "Not SetColorKey(...)");
    width_ = surface_->GetWidth();
    height_ = surface_->GetHeight();
}

void Image::Update()
{
    if (updateLock_.Recreate() == 1)
        ReCreateObject();
}

void Image::SetLeft(int left)
{
    // An unchanged value leaves the surface untouched. A new one is also kept in the field for the
    // next rebuild and for the property text.
    if (left == left_)
        return;
    left_ = left;
    if (surface_)
        surface_->SetX(left);
}

void Image::SetTop(int top)
{
    if (top == top_)
        return;
    top_ = top;
    if (surface_)
        surface_->SetY(top);
}

void Image::SetVisible(int visible)
{
    if (visible == visible_)
        return;
    visible_ = visible;
    if (surface_)
        surface_->SetVisible(visible);
}

void Image::SetTransparent(int transparent)
{
    if (transparent == transparent_)
        return;
    transparent_ = transparent;
    // Marked dirty first, so that if an update is open the change waits for a later Update instead
    // of being lost.
    updateLock_.MarkRecreate();
    if (updateLock_.IsUpdating() == 0)
        Update();
}

int Image::SaveProperties()
{
    // Transparency is not part of the text, so loading leaves it as it was.
    XMLOpenElement("Image", kImageId);
    XMLAddAttribute("picture", picture_);
    XMLAddAttribute("left", IntToStr(left_));
    XMLAddAttribute("top", IntToStr(top_));
    XMLAddAttribute("height", IntToStr(height_));
    XMLAddAttribute("width", IntToStr(width_));
    XMLAddAttribute("visible", IntToStr(visible_));
    XMLAddAttribute("zorder", LongToStr(zOrder_));
    XMLEndAttributes();
    XMLCloseElement("Image");
    return 1;
}

int Image::LoadProperties()
{
    // The lock is held while the fields are replaced, so Update cannot be offered a half-read set
    // of values.
    updateLock_.Begin(0);
    XMLSelectNode(kImageId);
    picture_ = XMLGetValue("picture");
    left_ = StrToInt(XMLGetValue("left"));
    top_ = StrToInt(XMLGetValue("top"));
    height_ = StrToInt(XMLGetValue("height"));
    width_ = StrToInt(XMLGetValue("width"));
    visible_ = StrToInt(XMLGetValue("visible"));
    zOrder_ = StrToLong(XMLGetValue("zorder"));
    XMLEndRead("");
    return updateLock_.End([this] { Update(); });
}
