// Surfaces, their registry and their pixel operations.
#include "shell/DirectDrawSurface.hpp"

#include <new>
#include <unordered_map>

namespace {

// The registry is keyed by z-order, so walking it visits surfaces from the lowest value up. It is
// built on first use, so a surface can be created before this file's own globals are set up.
DirectDrawSurface::Registry& TheRegistry()
{
    static DirectDrawSurface::Registry registry;
    return registry;
}

// Where each registered surface sits in the registry, so that re-sorting and
// deleting need no search.
std::unordered_map<const void*, DirectDrawSurface::Registry::iterator>& TheIndex()
{
    // Multimap iterators stay valid while other entries come and go, which is why they can be kept
    // here. Each registry insert or erase must be matched here, or a stale iterator would be
    // erased later.
    static std::unordered_map<const void*, DirectDrawSurface::Registry::iterator> index;
    return index;
}

// The flags of the per-pass drawing that every surface shares.
struct DrawFlags {
    int redrawFlag = 1;
    int cacheFlag = 0;
    int copyCacheFlag = 1;
};
// One set for all surfaces, not one per object: a change to a single static surface asks for a
// redraw of the whole display.
DrawFlags flags;

// Does nothing for an address that is not registered, so a surface already taken off the registry
// can still be deleted.
void Unregister(const void* memory)
{
    auto& index = TheIndex();
    const auto found = index.find(memory);
    if (found == index.end())
        return;
    TheRegistry().erase(found->second);
    index.erase(found);
}

constexpr COLORREF kInvalidColor = 0xFFFFFFFFu;

} // namespace

// The entry is made before the constructor runs, under the same value zOrder_ starts with. The
// block's address doubles as surface pointer and index key, so the surface must sit at the start
// of its object.
void* DirectDrawSurface::operator new(std::size_t size)
{
    void* memory = ::operator new(size);
    try {
        const auto entry = TheRegistry().insert({kHiddenOffset, static_cast<DirectDrawSurface*>(memory)});
        try {
            TheIndex().emplace(memory, entry);
        } catch (...) {
            // Without this rollback the registry would keep a pointer to memory that is about to
            // be freed.
            TheRegistry().erase(entry);
            throw;
        }
    } catch (...) {
        ::operator delete(memory);
        throw;
    }
    return memory;
}

void DirectDrawSurface::operator delete(void* memory)
{
    Unregister(memory);
    ::operator delete(memory);
}

DirectDrawSurface::DirectDrawSurface()
{
    flags.redrawFlag = 1;
}

DirectDrawSurface::~DirectDrawSurface() = default;

DirectDrawSurface::Registry& DirectDrawSurface::GetRegistry()
{
    return TheRegistry();
}

void DirectDrawSurface::RemoveFromRegistry(const DirectDrawSurface* surface)
{
    Unregister(surface);
}

// The new buffer is allocated before the old one is replaced, so a failure leaves the previous
// pixels and size untouched.
HRESULT DirectDrawSurface::Create(int width, int height, platform::PixelFormat format)
{
    auto pixels = std::make_unique<platform::PixelBuffer>();
    if (!pixels->Allocate(width, height, format))
        return E_FAIL;
    surface_ = std::move(pixels);
    width_ = width;
    height_ = height;
    if (static_)
        flags.redrawFlag = 1;
    return DD_OK;
}

// Width and height keep their values, so code that has checked coordinates against them must still
// check for null pixels.
void DirectDrawSurface::Release()
{
    surface_.reset();
}

// Call this once per surface: each call starts a separate owner count, and two of them would
// delete the surface twice.
std::shared_ptr<DirectDrawSurface> DirectDrawSurface::Share(DirectDrawSurface* surface)
{
    if (surface)
        surface->shared_ = true;
    return std::shared_ptr<DirectDrawSurface>(surface);
}

void DirectDrawSurface::SetZOrder(int z)
{
    zOrder_ = z;
    if (static_)
        flags.redrawFlag = 1;
    ResortZOrder();
}

// A multimap key cannot be changed in place, so the entry is erased and inserted anew. It lands
// behind others of equal z-order, even when the value did not change.
void DirectDrawSurface::ResortZOrder()
{
    auto& index = TheIndex();
    const auto found = index.find(this);
    if (found == index.end())
        return;
    TheRegistry().erase(found->second);
    found->second = TheRegistry().insert({zOrder_, this});
}

void DirectDrawSurface::SetVisible(int visible)
{
    visible_ = visible;
    // The comparisons keep a repeated call from shifting twice: z-order 5 hides as 10000005, a
    // second hide leaves it there, and showing brings back 5.
    if (!visible && zOrder_ < kHiddenOffset) {
        zOrder_ += kHiddenOffset;
        ResortZOrder();
    } else if (visible && zOrder_ > kHiddenOffset) {
        zOrder_ -= kHiddenOffset;
        ResortZOrder();
    }
}

void DirectDrawSurface::SetDynamic()
{
    static_ = 0;
    // Stays set for all surfaces until ResetDrawFlags.
    flags.cacheFlag = 1;
}

std::size_t DirectDrawSurface::GetRegisteredCount()
{
    return TheRegistry().size();
}

void DirectDrawSurface::ResetDrawFlags() { flags = DrawFlags{}; }
int DirectDrawSurface::GetRedrawFlag() { return flags.redrawFlag; }
void DirectDrawSurface::SetRedrawFlag(int flag) { flags.redrawFlag = flag; }
int DirectDrawSurface::GetCacheFlag() { return flags.cacheFlag; }
int DirectDrawSurface::GetCopyCacheFlag() { return flags.copyCacheFlag; }
void DirectDrawSurface::SetCopyCacheFlag(int flag) { flags.copyCacheFlag = flag; }

void DirectDrawSurface::SetX(int x)
{
    x_ = x;
    if (static_)
        flags.redrawFlag = 1;
}

void DirectDrawSurface::SetY(int y)
{
    y_ = y;
    if (static_)
        flags.redrawFlag = 1;
}

void DirectDrawSurface::SetClipX(int x)
{
    clipX_ = x;
    UpdateClipFlag(0);
}

void DirectDrawSurface::SetClipY(int y)
{
    clipY_ = y;
    UpdateClipFlag(0);
}

void DirectDrawSurface::SetClipWidth(int width)
{
    clipWidth_ = width;
    UpdateClipFlag(0);
}

void DirectDrawSurface::SetClipHeight(int height)
{
    clipHeight_ = height;
    UpdateClipFlag(0);
}

void DirectDrawSurface::UpdateClipFlag(int value)
{
    // Sums are widened so large coordinates cannot overflow. For a surface at x 0 and 100 wide,
    // clip x 60 with width 50 ends at 110 and is outside; ending at exactly 100 is inside.
    const bool outside = clipX_ < x_ || clipY_ < y_ || static_cast<long long>(clipX_) + clipWidth_ >
                                                          static_cast<long long>(x_) + width_ ||
                         static_cast<long long>(clipY_) + clipHeight_ > static_cast<long long>(y_) + height_;
    clip_ = (clip_ == 0 && outside) ? 1 : value;
}

HRESULT DirectDrawSurface::Clear(std::uint32_t pixel)
{
    if (!surface_)
        return E_POINTER;
    // A lost buffer is restored instead of filled, so DD_OK does not prove that the pixel value
    // was written.
    if (surface_->IsLost()) {
        surface_->Restore();
        return DD_OK;
    }
    surface_->Fill(pixel);
    return DD_OK;
}

std::uint32_t DirectDrawSurface::ConvertGDIColor(COLORREF color) const
{
    if (!surface_)
        return 0;
    if (surface_->IsLost())
        return 0xFFFFFFFFu; // the surface cannot be read
    // Tested before the channels are split, which would turn this value into white. The pixel read
    // is already in the surface's format and needs no mapping.
    if (color == kInvalidColor)
        return surface_->GetPixel(0, 0);
    return platform::MapRGB(surface_->Format(), static_cast<std::uint8_t>(color),
                            static_cast<std::uint8_t>(color >> 8), static_cast<std::uint8_t>(color >> 16));
}

// The key is stored in the pixel buffer, so it goes when Create replaces that buffer. With
// 0xFFFFFFFF it is taken from the top-left pixel as it is now, so draw the picture first.
HRESULT DirectDrawSurface::SetColorKey(COLORREF color)
{
    colorKeyed_ = 1;
    if (!surface_)
        return E_POINTER;
    surface_->SetColorKey(ConvertGDIColor(color));
    return DD_OK;
}

HRESULT DirectDrawSurface::SetPixel(int x, int y, COLORREF color)
{
    if (x < 0 || x > width_ - 1 || y < 0 || y > height_ - 1)
        return E_INVALIDARG;
    if (!surface_)
        return E_FAIL;
    if (surface_->IsLost())
        return DDERR_SURFACELOST;
    // Dropping the top byte makes 0xFFFFFFFF plain white here, not the top-left pixel's colour.
    const COLORREF rgb = color & 0x00FFFFFFu;
    surface_->SetPixel(x, y,
                       platform::MapRGB(surface_->Format(), static_cast<std::uint8_t>(rgb),
                                        static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb >> 16)));
    return DD_OK;
}

// A result of 0 is also what a black pixel gives, so it cannot be used to detect failure.
COLORREF DirectDrawSurface::GetPixel(int x, int y) const
{
    if (x < 0 || x > width_ - 1 || y < 0 || y > height_ - 1 || !surface_ || surface_->IsLost())
        return 0;
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    platform::UnmapRGB(surface_->Format(), surface_->GetPixel(x, y), r, g, b);
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}

// Goes through SetPixel for each point and ignores its result, so without pixels nothing is drawn
// and nothing is reported.
void DirectDrawSurface::DrawBorder(COLORREF color, int left, int right, int top, int bottom)
{
    if (top == 1)
        for (int x = 0; x < width_; ++x)
            SetPixel(x, 0, color);
    if (bottom == 1)
        for (int x = 0; x < width_; ++x)
            SetPixel(x, height_ - 1, color);
    if (left == 1)
        for (int y = 0; y < height_; ++y)
            SetPixel(0, y, color);
    if (right == 1)
        for (int y = 0; y < height_; ++y)
            SetPixel(width_ - 1, y, color);
}

HRESULT DirectDrawSurface::DrawPicture(const platform::PixelBuffer& picture, const SurfaceRect& rect)
{
    if (!surface_)
        return E_POINTER;
    RestoreIfLost();
    // Right and bottom are exclusive: left 10 and right 50 give a width of 40.
    const platform::PixelRect target{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
    return platform::StretchCopy(*surface_, target, picture) ? DD_OK : E_FAIL;
}

HRESULT DirectDrawSurface::RestoreIfLost()
{
    if (surface_ && surface_->IsLost())
        surface_->Restore();
    return DD_OK;
}
