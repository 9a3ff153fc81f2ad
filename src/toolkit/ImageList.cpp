// Lists of animation images.
#include "toolkit/ImageList.hpp"

#include <new>

// Collects images that share one position and z-order, hides each as it is added and tracks the
// largest width and height seen. Lookups hand out plain pointers that stay valid only while the
// list keeps the image.
ImageList::ImageList(ObjectInfo info, int left, int top, int zOrder)
    : Object(std::move(info)), left_(left), top_(top), zOrder_(zOrder)
{
}

ImageList::~ImageList()
{
    Clear();
}

int ImageList::Add(std::string file)
{
    const ObjectInfo owner = GetInfo();
    const ObjectInfo record(owner.Name() + "\\ImageList::image", owner.Type() + "\\Image*",
                            owner.Function() + "\\BOOL ImageList::Add(string _resource)", "Image");
    std::unique_ptr<Image> image;
    try {
        image = std::make_unique<Image>(record, left_, top_, zOrder_, std::move(file));
        // The empty slot is added while the local pointer still owns the image. If either
        // allocation fails, the list is unchanged and 0 is returned; other errors pass to the
        // caller.
        images_.push_back(nullptr);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // Taken before the move, which leaves the local pointer null.
    Image* added = image.get();
    images_.back() = std::move(image);
    added->SetVisible(0);
    maxHeight_ = std::max(maxHeight_, added->GetHeight());
    maxWidth_ = std::max(maxWidth_, added->GetWidth());
    return 1;
}

Image* ImageList::Find(const std::string& file) const
{
    for (const auto& image : images_)
        if (image->GetPicture() == file)
            return image.get();
    return nullptr;
}

Image* ImageList::GetImage(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return images_[static_cast<std::size_t>(index)].get();
}

void ImageList::Clear()
{
    images_.clear();
}
