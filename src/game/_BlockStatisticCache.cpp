// A statistics row's count pictures.
#include "game/_BlockStatisticCache.hpp"

#include "shell/DirectDraw.hpp"
#include "shell/NumberText.hpp"
#include "toolkit/ListItem.hpp"

// Keeps one ready-drawn picture for each count a row can show, so that play only copies surfaces.
// Refresh lets the list item draw each caption and stores a copy; ShowCount later copies the
// matching picture back into the item's surface. SetItem must come before either has an effect.
_BlockStatisticCache::_BlockStatisticCache(ObjectInfo info)
    : Object(std::move(info))
{
}

_BlockStatisticCache::~_BlockStatisticCache()
{
    lines_.clear();
    item_ = nullptr;
}

DirectDrawSurface* _BlockStatisticCache::GetLine(unsigned index) const
{
    return index < lines_.size() ? lines_[index].get() : nullptr;
}

void _BlockStatisticCache::Refresh(unsigned n)
{
    if (!item_)
        return;
    count_ = n;
    lines_.clear();
    const std::string kept = item_->GetCaptionLine(0);
    // For n = 3 this stores "-1", "-2" and "-3" at indexes 0 to 2. A failed surface ends the loop
    // early, and ShowCount then draws nothing for the missing counts.
    for (unsigned k = 1; k <= n; ++k) {
        item_->SetCaptionLines("-" + IntToStr(static_cast<std::int32_t>(k)), ListItem::kReplaceLine,
                               item_->GetCaptionLine(0));
        DirectDrawSurface* drawn = item_->GetDC();
        DirectDrawSurface* copy = nullptr;
        if (!drawn || Failed(DirectDraw::CreateSurface(&copy, drawn->GetWidth(), drawn->GetHeight(), 0)) || !copy)
            break;
        std::shared_ptr<DirectDrawSurface> line = DirectDrawSurface::Share(copy);
        line->SetVisible(0);
        DirectDraw::BltSurface(0, 0, copy, drawn, nullptr);
        lines_.push_back(std::move(line));
    }
    item_->SetCaptionLines(kept, ListItem::kReplaceLine, item_->GetCaptionLine(0));
}

void _BlockStatisticCache::ShowCount(unsigned n)
{
    // Count k lies at index k - 1; 0 is caught because the unsigned subtraction would wrap.
    const unsigned index = n == 0 ? 0 : n - 1;
    DirectDrawSurface* line = index < count_ ? GetLine(index) : nullptr;
    DirectDrawSurface* dc = item_ ? item_->GetDC() : nullptr;
    if (!line || !dc)
        return;
    dc->Clear(0);
    const SurfaceRect whole{0, 0, line->GetWidth(), line->GetHeight()};
    DirectDraw::BltSurface(0, 0, dc, line, &whole);
    item_->SetChanged(1);
    if (Frame* linked = item_->GetLinkedFrame())
        linked->SetChanged(1);
}
