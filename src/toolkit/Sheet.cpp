// Screens and the screen registry.
#include "toolkit/Sheet.hpp"

#include "toolkit/Frame.hpp"

#include <cstdio>

namespace {

// The screens by name, and the name of the screen shown last.
struct SheetState {
    // The screens are not owned: taking an entry out runs Destroy but does not delete the object.
    // Equal names keep their order of registration.
    std::multimap<std::string, Sheet*> registry;
    // May name a screen that has since been unregistered, so it is looked up again before use.
    std::string currentName;
    // The current screen was hidden and not shown again.
    bool currentHidden = false;
};
SheetState sheets;

std::multimap<std::string, Sheet*>& Registry()
{
    return sheets.registry;
}

void ReportOnStandardError(const std::string& name)
{
    std::fprintf(stderr, "screen change to \"%s\", which is not registered\n", name.c_str());
}

// Stays non-null, because SetUnknownNameHandler replaces null with the default; Known calls it
// unchecked.
Sheet::UnknownNameHandler unknownName = &ReportOnStandardError;

// Reports the name; true when it is registered or empty.
bool Known(const std::string& name, Sheet*& sheet)
{
    sheet = Sheet::Find(name);
    if (!sheet && !name.empty())
        unknownName(name);
    // An empty name without an entry gives false as well, only without a report.
    return sheet != nullptr;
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
    // Lands on the first of several equal names, or on the next greater name when there is none,
    // hence the comparison: with "Menu" and "Play" registered, "Options" lands on "Play".
    const auto found = Registry().lower_bound(name);
    return found != Registry().end() && found->first == name ? found->second : nullptr;
}

void Sheet::Unregister(const std::string& name)
{
    const auto found = Registry().lower_bound(name);
    if (found == Registry().end() || found->first != name)
        return;
    Sheet* sheet = found->second;
    // Taken out before Destroy runs, so an error there cannot leave the entry behind.
    Registry().erase(found);
    try {
        if (sheet)
            sheet->Destroy();
    } catch (const Exception&) {
    }
}

void Sheet::DestroyAll()
{
    // Starts from begin() each round instead of keeping an iterator, so a Destroy may itself
    // change the registry.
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
    Sheet* sheet = nullptr;
    if (!Known(name, sheet)) {
        // The repeated call ends at once: Find has just succeeded for this name, so it cannot come
        // back here.
        if (sheets.currentHidden && !name.empty() && Find(sheets.currentName))
            ShowScreen(sheets.currentName, true);
        return;
    }
    if (makeCurrent)
        sheets.currentName = name;
    // ShowFrame with the current name clears the flag too.
    if (name == sheets.currentName)
        sheets.currentHidden = false;
    Frame::SetTimersPaused(0);
    Frame::RequestFocusFirst(1);
    sheet->OnShow();
    ClearPointerState();
}

void Sheet::HideScreen(const std::string& name)
{
    Sheet* sheet = nullptr;
    if (!Known(name, sheet))
        return;
    // Pointers and timers go before OnHide, in which screens delete their widgets, so none is left
    // referring to a deleted frame.
    ClearPointerState();
    Frame::DeleteAllTimers();
    if (name == sheets.currentName)
        sheets.currentHidden = true;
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
    // The unknown-name handler lies outside this record and survives the reset.
    sheets = SheetState{};
}

void Sheet::SetUnknownNameHandler(UnknownNameHandler handler)
{
    unknownName = handler ? handler : &ReportOnStandardError;
}
