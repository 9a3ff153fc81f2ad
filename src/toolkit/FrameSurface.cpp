// The frame's surface: creating, clearing and deleting it, copying child
// surfaces in, tiling the texture with the repaint rotation, and the
// composition walk over a frame's children.
#include "toolkit/Frame.hpp"

#include "shell/DirectDraw.hpp"
#include "shell/Resource.hpp"
#include "toolkit/Image.hpp"

#include <new>

void Frame::DeleteDC()
{
    dc_.reset();
}

void Frame::CreateDC()
{
    if (keepDC_ == 0)
        DeleteDC();
    if (!dc_ || dc_->GetWidth() != width_ || dc_->GetHeight() != height_) {
        dc_.reset();
        DirectDrawSurface* surface = nullptr;
        if (Failed(DirectDraw::CreateSurface(&surface, width_, height_, 1)) || !surface)
            ThrowError("\\Frame::dc", "\\DirectDrawSurface*", "\\void Frame::CreateDC()", "Not CreateSurface(...)");
        dc_.reset(surface);
    }
    if (keepDC_ == 1)
        dc_->SetColorKey(0);
    if (!texture_.empty())
        FillTexture(dc_.get(), texture_);
}

void Frame::ClearDC(std::uint32_t pixel)
{
    if (!dc_)
        return;
    if (Failed(dc_->Clear(pixel)))
        ThrowError("\\Frame::dc", "\\DirectDrawSurface*", "\\Frame::ClearDC(DWORD _color)", "Not ClearDC(...)");
}

void Frame::SetDC(DirectDrawSurface* child, int x, int y)
{
    if (!child)
        return;
    if (!texture_.empty() && refillTexture_ == 1)
        FillTexture(dc_.get(), texture_);
    DirectDraw::BltSurfaceClipped(dc_.get(), child, x, y);
    child->SetVisible(0);
}

void Frame::FillTexture(DirectDrawSurface* destination, const std::string& file)
{
    // The image of the texture is kept from one fill to the next while the
    // cache still holds its picture, so a repaint allocates nothing.
    if (!textureImage_ || textureImage_->GetPicture() != file ||
        Resource::Find(file, 0, 0, 0).get() != textureImage_->GetSurface()) {
        textureImage_.reset();
        try {
            textureImage_ = std::make_unique<Image>(ObjectInfo("\\Frame::image", "\\Image*",
                                                               "void Frame::FillTexture(DirectDrawSurface* _dest, "
                                                               "string _file_texture);",
                                                               "Image"),
                                                    0, 0, 0, file);
        } catch (const std::bad_alloc&) {
            repaintCount_ = 0;
            return;
        }
    }
    DirectDrawSurface* picture = textureImage_->GetSurface();
    picture->SetVisible(0);
    if (repaintCount_ >= static_cast<unsigned>(picture->GetHeight()))
        repaintCount_ = 0;
    picture->RestoreIfLost();
    if (destination)
        destination->RestoreIfLost();
    const int offset = repaintRequest_ == 1 ? static_cast<int>(repaintCount_) : 0;
    if (!Failed(DirectDraw::TileSurface(destination, picture, offset)))
        repaintCount_ = 0;
}

void Frame::Compose()
{
    ComposeChildren(this, node_);
}

void Frame::ComposeChildren(Frame* parent, Node* node)
{
    if (!parent || !node)
        return;
    const Watch container(parent);
    bool full = parent->changed_ == 1;
    std::vector<Watch> children;
    for (Node* child : node->Children())
        children.emplace_back(child->GetValue());
    for (const Watch& watch : children) {
        if (!container.Alive())
            return;
        if (!watch.Alive())
            continue;
        Frame* child = watch.frame;
        if (child->shown_ != 1 || child->composed_ != 1)
            continue;
        int x = child->left_;
        int y = child->top_;
        if (child->isScrollButton_) {
            full = true;
        } else if (!full) {
            continue;
        } else {
            x -= parent->scrollX_;
            y -= parent->scrollY_;
        }
        if (child->insideClip_ == 1) {
            try {
                parent->SetDC(child->dc_.get(), x, y);
            } catch (const Exception&) {
            }
            parent->refillTexture_ = 0;
        } else if (child->dc_) {
            child->dc_->SetVisible(0);
        }
    }
}
