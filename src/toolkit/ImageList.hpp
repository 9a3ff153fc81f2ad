// A row of hidden images, the frames of an animation, in the order they
// were added; the list owns them.
#pragma once

#include "shell/Object.hpp"
#include "toolkit/Image.hpp"

#include <memory>
#include <string>
#include <vector>

class ImageList : public Object {
public:
    // Left, top and z-order are given to every image added.
    ImageList(ObjectInfo info, int left, int top, int zOrder);
    ~ImageList() override;

    // Appends a hidden image of the file; 0 when it cannot be allocated. A
    // picture that cannot be loaded raises the image's error.
    int Add(std::string file);
    // The first image whose picture equals the file exactly; null when none.
    Image* Find(const std::string& file) const;
    void Clear();

    int GetCount() const { return static_cast<int>(images_.size()); }
    // The image at the index in the order of addition; null outside.
    Image* GetImage(int index) const;
    int GetMaxHeight() const { return maxHeight_; }
    int GetMaxWidth() const { return maxWidth_; }

private:
    std::vector<std::unique_ptr<Image>> images_;
    int left_;
    int top_;
    int zOrder_;
    int maxHeight_ = 0;
    int maxWidth_ = 0;
};
