// Screens and the screen registry.
#include "toolkit/Sheet.hpp"

#include "toolkit/Frame.hpp"

namespace {

// The screens by name, and the name of the screen shown last.
struct SheetState {
    std::multimap<std::string, Sheet*> registry;
    std::string currentName;
};
SheetState sheets;

std::multimap<std::string, Sheet*>& Registry()
{
    return sheets.registry;
}

void ClearPointerState()
{
    Frame::SetFocusFrame(nullptr);
    Frame::SetRefreshHover(1);
    Frame::SetHoverFrame(nullptr);
    Frame::SetPressedFrame(nullptr);
}

} // namespace

Sheet::Sheet(ObjectInfo info) : Object(std::move(info)) {}

Sheet::~Sheet()
{
    DestroyAll();
}

void Sheet::Create() {}
void Sheet::OnShow() {}
void Sheet::OnHide() {}
void Sheet::Unused() {}
void Sheet::Destroy() {}

void Sheet::Register(const std::string& name, Sheet* sheet)
{
    if (sheet)
        Registry().insert({name, sheet});
}

Sheet* Sheet::Find(const std::string& name)
{
    const auto found = Registry().lower_bound(name);
    return found != Registry().end() && found->first == name ? found->second : nullptr;
}

void Sheet::Unregister(const std::string& name)
{
    const auto found = Registry().lower_bound(name);
    if (found == Registry().end() || found->first != name)
        return;
    Sheet* sheet = found->second;
    Registry().erase(found);
    try {
        if (sheet)
            sheet->Destroy();
    } catch (const Exception&) {
    }
}

void Sheet::DestroyAll()
{
    while (!Registry().empty()) {
        Sheet* sheet = Registry().begin()->second;
        Registry().erase(Registry().begin());
        try {
            if (sheet)
                sheet->Destroy();
        } catch (const Exception&) {
            return;
        }
    }
}

void Sheet::ShowScreen(const std::string& name, bool makeCurrent)
{
    Sheet* sheet = Find(name);
    if (!sheet)
        return;
    if (makeCurrent)
        sheets.currentName = name;
    Frame::SetTimersPaused(0);
    Frame::RequestFocusFirst(1);
    sheet->OnShow();
    ClearPointerState();
}

void Sheet::HideScreen(const std::string& name)
{
    Sheet* sheet = Find(name);
    if (!sheet)
        return;
    ClearPointerState();
    Frame::DeleteAllTimers();
    sheet->OnHide();
}

void Sheet::Show(const std::string& name) { ShowScreen(name, true); }
void Sheet::ShowFrame(const std::string& name) { ShowScreen(name, false); }
void Sheet::Hide(const std::string& name) { HideScreen(name); }
void Sheet::HideFrame(const std::string& name) { HideScreen(name); }
void Sheet::HideCurrent() { HideScreen(sheets.currentName); }
std::string Sheet::GetCurrentName() { return sheets.currentName; }

void Sheet::ResetSheetState()
{
    sheets = SheetState{};
}
