// One picture of the picture cache placed on screen through the cache's
// shared surface: two images of the same file share one surface, its
// position and its visibility.
#pragma once

#include "shell/DirectDrawSurface.hpp"
#include "shell/Object.hpp"
#include "toolkit/UpdateLock.hpp"

#include <memory>
#include <string>

class Image : public Object {
public:
    // Builds the image at once (ReCreateObject); a picture that cannot be
    // loaded raises an error.
    Image(ObjectInfo info, int left, int top, int zOrder, std::string picture);

    // Property text: the element "Image" with the ID "Unique key".
    int SaveProperties() override;
    int LoadProperties() override;
    // Rebuilds when dirty.
    void Update() override;
    ~Image() override;

    // Takes the cache's surface for the picture and places it.
    void ReCreateObject();

    const std::string& GetPicture() const { return picture_; }
    DirectDrawSurface* GetSurface() const { return surface_.get(); }
    void SetLeft(int left);
    void SetTop(int top);
    void SetVisible(int visible);
    void SetTransparent(int transparent);
    int GetLeft() const { return left_; }
    int GetTop() const { return top_; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    int GetVisible() const { return visible_; }
    int GetTransparent() const { return transparent_; }
    int GetZOrder() const { return zOrder_; }

private:
    std::shared_ptr<DirectDrawSurface> surface_;
    std::string picture_;
    int left_;
    int top_;
    int height_ = 0;
    int width_ = 0;
    int transparent_ = 0;
    int visible_ = 1;
    int zOrder_;
    UpdateLock updateLock_;
};
