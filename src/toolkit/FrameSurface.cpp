// The frame's surface: creating, clearing and deleting it, copying child
// surfaces in, tiling the texture with the repaint rotation, and the
// composition walk over a frame's children.
#include "toolkit/Frame.hpp"

#include "shell/DirectDraw.hpp"
#include "shell/Resource.hpp"
#include "shell/SurfaceComposition.hpp"
#include "toolkit/Image.hpp"

#include <new>

// Keeps a frame's own surface dc_ and draws its children's surfaces into it. CreateDC makes or
// reuses the surface, SetDC copies one child, and WalkComposed decides which children are handled
// and where. Compose copies through that walk, while Recompose first plans it with a
// SurfaceComposition and redraws just the changes if the plan permits. refillTexture_ links them:
// the texture is tiled ahead of the first child, then the flag is cleared so that later children
// do not bury earlier ones.
void Frame::DeleteDC()
{
    dc_.reset();
}

void Frame::CreateDC()
{
    // With keepDC_ 0 the surface is made anew on every call; otherwise it is reused while its size
    // matches, so a 200x100 surface is replaced once the frame is 200x120.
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
    // The flag is not cleared here but by the walks, after their first child. Another SetDC with
    // it still up would tile over the children already copied.
    if (!texture_.empty() && refillTexture_ == 1)
        FillTexture(dc_.get(), texture_);
    DirectDraw::BltSurfaceClipped(dc_.get(), child, x, y);
    child->SetVisible(0);
}

bool Frame::SetOnlyDC(DirectDrawSurface* content)
{
    if (!content) {
        DeleteDC();
        return false;
    }
    CreateDC();
    ClearDC(0);
    SetDC(content, 0, 0);
    return true;
}

// Gives the kept picture while the file name matches and the cache still returns that same
// surface; null makes FillTexture load it again.
DirectDrawSurface* Frame::TexturePicture(const std::string& file) const
{
    if (!textureImage_ || textureImage_->GetPicture() != file ||
        Resource::Find(file, 0, 0, 0).get() != textureImage_->GetSurface())
        return nullptr;
    return textureImage_->GetSurface();
}

// For a picture 64 high, a count of 10 gives offset 10 while repaintRequest_ is 1 and 0 otherwise;
// a count of 64 is first reset to 0.
int Frame::TextureOffset(const DirectDrawSurface& picture)
{
    if (repaintCount_ >= static_cast<unsigned>(picture.GetHeight()))
        repaintCount_ = 0;
    return repaintRequest_ == 1 ? static_cast<int>(repaintCount_) : 0;
}

bool Frame::FillTexture(DirectDrawSurface* destination, const std::string& file)
{
    // The image of the texture is kept from one fill to the next while the
    // cache still holds its picture, so a repaint allocates nothing.
    if (!TexturePicture(file)) {
        textureImage_.reset();
        try {
            textureImage_ = std::make_unique<Image>(ObjectInfo("\\Frame::image", "\\Image*",
                                                               "void Frame::FillTexture(DirectDrawSurface* _dest, "
                                                               "string _file_texture);",
                                                               "Image"),
                                                    0, 0, 0, file);
        } catch (const std::bad_alloc&) {
            repaintCount_ = 0;
            return false;
        }
    }
    DirectDrawSurface* picture = textureImage_->GetSurface();
    picture->SetVisible(0);
    const int offset = TextureOffset(*picture);
    picture->RestoreIfLost();
    if (destination)
        destination->RestoreIfLost();
    const bool covers = destination && DirectDraw::TileCovers(*destination, *picture, offset);
    if (Failed(DirectDraw::TileSurface(destination, picture, offset)))
        return false;
    repaintCount_ = 0;
    // True means the destination is wholly covered by an unshifted picture, which Recompose needs
    // before it keeps the background. An offset of 10 returns false although the tiling succeeded.
    return covers && (offset <= 0 || offset >= picture->GetHeight());
}

void Frame::Compose()
{
    ComposeChildren(this, node_);
}

void Frame::WalkComposed(Node* node, bool full, const std::function<void(Frame*, int, int)>& copy)
{
    if (!node)
        return;
    // The children are listed as watches before the first copy, so the loop does not depend on the
    // live child list and skips a child destroyed meanwhile.
    const Watch container(this);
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
        // A scroll button keeps its own position and turns full on for the siblings after it: with
        // full false and children A, button, B, only A is skipped. Other children shift by this
        // frame's scroll, so left_ 50 with scrollX_ 20 gives x 30.
        if (child->isScrollButton_) {
            full = true;
        } else if (!full) {
            continue;
        } else {
            x -= scrollX_;
            y -= scrollY_;
        }
        if (child->insideClip_ == 1)
            copy(child, x, y);
        else if (child->dc_)
            child->dc_->SetVisible(0);
    }
}

void Frame::ComposeChildren(Frame* parent, Node* node)
{
    if (!parent || !node)
        return;
    parent->WalkComposed(node, parent->changed_ == 1, [parent](Frame* child, int x, int y) {
        // A child whose copy throws an Exception is passed over, so its siblings are still drawn.
        try {
            parent->SetDC(child->dc_.get(), x, y);
        } catch (const Exception&) {
        }
        parent->refillTexture_ = 0;
    });
}

void Frame::Recompose(std::uint32_t background)
{
    platform::PixelBuffer* target = dc_ ? dc_->GetSurface() : nullptr;
    if (!target || SurfaceComposition::DrawsEverything()) {
        if (composition_)
            composition_->Forget();
        ClearDC(background);
        SetRefillTexture();
        Compose();
        return;
    }
    if (!composition_)
        composition_ = std::make_unique<SurfaceComposition>();
    SurfaceComposition& plan = *composition_;

    // The plan: the children the walk copies, as BltSurfaceClipped copies
    // them, and whether the texture is tiled (before the first of them,
    // when it has a surface).
    plan.Plan(*target);
    bool first = true;
    bool tiles = false;
    WalkComposed(node_, true, [&](Frame* child, int x, int y) {
        DirectDrawSurface* surface = child->dc_.get();
        // The first child walked decides this, because SetDC returns before tiling when that child
        // has no surface, and the walk clears the flag after it all the same.
        if (first)
            tiles = !texture_.empty() && surface;
        first = false;
        if (!surface)
            return;
        SurfaceRect rect;
        if (surface->GetAlpha() == 0 && surface->GetSurface() && DirectDraw::ClippedBlitRect(*dc_, *surface, x, y, rect))
            plan.Add(child->serial_, *surface->GetSurface(),
                     {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top}, x, y,
                     surface->IsColorKeyed() != 0);
        surface->SetVisible(0);
    });

    DirectDrawSurface* picture = tiles ? TexturePicture(texture_) : nullptr;
    int offset = 0;
    if (picture)
        offset = TextureOffset(*picture);
    if (!tiles)
        plan.OnFill(background);
    // Drawing just the changes needs a known ground: a plain fill, or a texture still cached,
    // unshifted and accepted by the plan. Otherwise, or when DrawChanges returns false, control
    // falls through to the full drawing.
    if (!tiles || (picture && offset == 0 && picture->GetSurface() &&
                   plan.OnBackground(*picture->GetSurface(), picture->IsColorKeyed() != 0))) {
        if (plan.DrawChanges()) {
            if (tiles) {
                // What the fill of an unmoved picture leaves besides the pixels.
                picture->SetVisible(0);
                picture->RestoreIfLost();
                DirectDrawSurface::SetRedrawFlag(1);
                dc_->SetColorKey(0);
                repaintCount_ = 0;
            }
            refillTexture_ = first ? 1 : 0;
            return;
        }
    }

    // Everything, as Compose draws it; the clear only where the texture
    // will not cover it. The background the texture leaves is kept.
    const bool lost = plan.Lost();
    if (!tiles || !picture || !DirectDraw::TileCovers(*dc_, *picture, offset))
        ClearDC(background);
    SetRefillTexture();
    bool kept = !tiles;
    bool caught = false;
    WalkComposed(node_, true, [&](Frame* child, int x, int y) {
        try {
            if (refillTexture_ == 1 && !texture_.empty() && child->dc_) {
                // Cleared before SetDC, which would otherwise tile a second time. The background
                // is kept at this point because no child has been copied onto it yet.
                refillTexture_ = 0;
                const bool unmoved = FillTexture(dc_.get(), texture_);
                const DirectDrawSurface* tiled = TexturePicture(texture_);
                if (unmoved && tiled && tiled->GetSurface()) {
                    plan.KeepBackground(*tiled->GetSurface(), tiled->IsColorKeyed() != 0);
                    kept = plan.HasBackground();
                }
            }
            SetDC(child->dc_.get(), x, y);
        } catch (const Exception&) {
            caught = true;
        }
        refillTexture_ = 0;
    });
    // Recording needs a plain fill or a kept background, no failed child and a plan not lost
    // beforehand; otherwise it is forgotten, so the next call does not build on pixels that may
    // differ from it.
    if (kept && !caught && !lost)
        plan.Recorded();
    else
        plan.Forget();
}
