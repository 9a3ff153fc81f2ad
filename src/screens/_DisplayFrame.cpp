// The display settings screen.
#include "screens/_DisplayFrame.hpp"

#include "screens/MenuFrame.hpp"
#include "shell/DirectDraw.hpp"
#include "shell/Keyboard.hpp"
#include "shell/Mouse.hpp"
#include "shell/NumberText.hpp"
#include "shell/Object.hpp"
#include "shell/Settings.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/Label.hpp"
#include "toolkit/ListItems.hpp"
#include "toolkit/Picture.hpp"

namespace {

// Lets the player choose full screen or window and step through the display modes, then saves the
// section and asks for a restart. Create builds a logo, a menu of four items and a help label and
// connects the static handlers; since these receive only a bare pointer, they meet in one
// file-level state, which serves a single screen at a time. The full screen choice waits in that
// state until APPLY, while a stepped mode goes to DirectDraw at once. Hover and keyboard both pass
// through ShowHelpOf, which keeps a failed-save report from being overwritten too early.
constexpr const char* kClass = "_DisplayFrame";

constexpr const char* kFullScreenHelp = "Help: Click to change screen mode.";
constexpr const char* kResolutionHelp = "Left, right, mousewheel to change resolution.";
constexpr const char* kApplyHelp = "Help: Click to save you settings.";
constexpr const char* kBackHelp = "Help: Return to previous menu.";
constexpr const char* kSavedHelp = "Help: Settings saved.";

// The screen's widgets, built by Create and deleted by Destroy, and what it
// keeps while it is shown.
struct DisplayFrameState {
    Picture* picturelogo = nullptr;
    ListItems* mainmenu = nullptr;
    ListItem* fullscreen_item = nullptr;
    ListItem* resolution_item = nullptr;
    ListItem* apply_item = nullptr;
    ListItem* back_item = nullptr;
    Label* tooltip = nullptr;
    // The pending choice, 1 for full screen and 0 for a window, seeded by Create from the setting
    // and stored only by OnApplyClick; leaving without APPLY drops it.
    int fullscreen_choice = 0;
    // The item current when a failed save was reported: the report stays until
    // another item's help replaces it. Null while none is shown.
    const ListItem* notice_item = nullptr;
};
DisplayFrameState state;

std::string ModeText(int width, int height, int bitsPerPixel)
{
    return IntToStr(width) + "x" + IntToStr(height) + "x" + IntToStr(bitsPerPixel);
}

// The entry now current, or the empty text.
std::string DescribeCurrentMode(int& width, int& height, int& bitsPerPixel)
{
    // With no current entry the three outputs stay untouched, so a caller must look at the text or
    // set them beforehand, as StepMode does with zeros.
    const DisplayMode* mode = DirectDraw::GetCurrentMode();
    if (!mode)
        return "";
    width = static_cast<int>(mode->width);
    height = static_cast<int>(mode->height);
    bitsPerPixel = static_cast<int>(mode->bitsPerPixel);
    return ModeText(width, height, bitsPerPixel);
}

const char* HelpOf(const ListItem* item)
{
    if (item == state.fullscreen_item)
        return kFullScreenHelp;
    if (item == state.resolution_item)
        return kResolutionHelp;
    if (item == state.apply_item)
        return kApplyHelp;
    if (item == state.back_item)
        return kBackHelp;
    return nullptr;
}

void ShowHelpOf(const ListItem* item)
{
    const char* text = HelpOf(item);
    // With a report noted on FULL SCREEN MODE, help for that item is held back; moving to BACK
    // clears the note and shows its help, and coming back then shows the ordinary text.
    if (!text || (state.notice_item && item == state.notice_item))
        return;
    state.notice_item = nullptr;
    menu::SetTooltip(state.tooltip, text);
}

void Hint(void* screen, ListItem* item)
{
    if (!screen)
        return;
    ShowHelpOf(item);
    menu::HoverItem(state.mainmenu, item);
}

// Steps the configured mode backward or forward; an empty mode list changes
// nothing.
void StepMode(bool forward)
{
    if (!state.resolution_item || DirectDraw::GetModeCount() == 0)
        return;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    const std::string text = forward ? _DisplayFrame::NextModeText(width, height, bitsPerPixel)
                                     : _DisplayFrame::PrevModeText(width, height, bitsPerPixel);
    if (text.empty() || width <= 0 || height <= 0)
        return;
    // Handed over on each step, not by APPLY, which is why OnApplyClick deals only with the full
    // screen choice.
    DirectDraw::SetMode(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                        static_cast<std::uint32_t>(bitsPerPixel));
    const std::string old = state.resolution_item->GetCaptionLine(1);
    if (state.resolution_item->GetCaptionLineCount() < 2)
        state.resolution_item->SetCaptionLines(text, ListItem::kAppendLine, "");
    else
        state.resolution_item->SetCaptionLines(text, ListItem::kReplaceLine, old);
    state.resolution_item->Select(1);
}

// The address is compared before the getters run, so a pointer to anything but the resolution item
// is not dereferenced. Wheel and arrow keys thus step only while that item is enabled and
// selected.
bool ResolutionActive(const ListItem* item)
{
    return item && item == state.resolution_item && item->GetEnabled() == 1 && item->GetSelected() == 1;
}

} // namespace

_DisplayFrame::_DisplayFrame(ObjectInfo info, Container* desktop)
    : Sheet(std::move(info))
    , desktop_(desktop)
{
    state.picturelogo = nullptr;
    state.mainmenu = nullptr;
    state.fullscreen_item = state.resolution_item = state.apply_item = state.back_item = nullptr;
    state.tooltip = nullptr;
    state.fullscreen_choice = 0;
    state.notice_item = nullptr;
    Register(kName, this);
}

_DisplayFrame::~_DisplayFrame()
{
    Unregister(kName);
}

void _DisplayFrame::ResetState()
{
    // Overwriting the state deletes nothing, so widgets still alive here would lose the pointers
    // that Destroy needs.
    state = DisplayFrameState{};
}

void _DisplayFrame::OnShow()
{
    Create();
}

void _DisplayFrame::OnHide()
{
    Destroy();
}

std::string _DisplayFrame::CurrentModeText(int& width, int& height, int& bitsPerPixel)
{
    // Read from the running screen, not from the mode list, so the first step starts at the list's
    // own position whatever this text says.
    width = GetScreenWidth();
    height = GetScreenHeight();
    bitsPerPixel = GetScreenDepth();
    return ModeText(width, height, bitsPerPixel);
}

std::string _DisplayFrame::NextModeText(int& width, int& height, int& bitsPerPixel)
{
    if (DirectDraw::IsLastMode())
        DirectDraw::FirstMode();
    else
        DirectDraw::NextMode();
    return DescribeCurrentMode(width, height, bitsPerPixel);
}

std::string _DisplayFrame::PrevModeText(int& width, int& height, int& bitsPerPixel)
{
    // EndMode has to leave the position behind the last entry, because PreviousMode follows in
    // either case; from the first of five entries the pair lands on the fifth.
    if (DirectDraw::IsFirstMode())
        DirectDraw::EndMode();
    DirectDraw::PreviousMode();
    return DescribeCurrentMode(width, height, bitsPerPixel);
}

void _DisplayFrame::Create()
{
    state.fullscreen_choice = GetFullScreen();
    Sheet* self = this;

    state.picturelogo = menu::CreateLogo(*this, kClass, desktop_);
    state.mainmenu =
        menu::NewWidget<ListItems>(*this, kClass, "mainmenu", "ListItems",
                                   menu::WidgetRecord(kClass, "mainmenu", "ListItems"), desktop_, 0, 50, 10000);
    state.fullscreen_item =
        state.mainmenu->InsertItem("FULL SCREEN MODE", menu::PicturePath("fullscreen_active.bmp"), "");
    state.fullscreen_item->SetCaptionLines(GetFullScreen() == 1 ? "ON" : "OFF", ListItem::kAppendLine, "");
    state.resolution_item = state.mainmenu->InsertItem(
        "SCREEN RESOLUTION", menu::PicturePath("resolution_unactive.bmp"), menu::PicturePath("resolution_active.bmp"));
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    const std::string mode = CurrentModeText(width, height, bitsPerPixel);
    if (!mode.empty())
        state.resolution_item->SetCaptionLines(mode, ListItem::kAppendLine, "");
    state.apply_item =
        state.mainmenu->InsertItem("APPLY", menu::PicturePath("apply.bmp"), menu::PicturePath("apply.bmp"));
    state.back_item =
        state.mainmenu->InsertItem("BACK", menu::ListItemPath("unactive.bmp"), menu::ListItemPath("active.bmp"));
    state.resolution_item->SetEnabled(1);
    for (ListItem* item : {state.fullscreen_item, state.resolution_item, state.back_item})
        item->SetCaptionAlign(4);
    state.mainmenu->SetWidth(GetScreenWidth());
    CalculateMenu();

    state.fullscreen_item->SetTabStop(1);
    state.fullscreen_item->SetEvent(kEventMouseFocus, EventInfo(&OnFullScreenHint, self));
    state.fullscreen_item->SetEvent(kEventMouseClick, EventInfo(&OnFullScreenClick, self));
    // Set on the class, not on this menu object. Like the wheel handler it is given the resolution
    // item instead of the screen, because both test their argument with ResolutionActive.
    ListItems::SetListEvent(kEventKeyboard, EventInfo(&OnMenuKey, state.resolution_item));
    state.resolution_item->SetEvent(kEventMouseFocus, EventInfo(&OnResolutionHint, self));
    state.resolution_item->SetEvent(kEventMouseClick, EventInfo(&OnResolutionClick, self));
    state.resolution_item->SetEvent(kEventMouseWheel, EventInfo(&OnResolutionWheel, state.resolution_item));
    state.apply_item->SetEvent(kEventMouseFocus, EventInfo(&OnApplyHint, self));
    state.apply_item->SetEvent(kEventMouseClick, EventInfo(&OnApplyClick, self));
    state.back_item->SetEvent(kEventMouseFocus, EventInfo(&OnBackHint, self));
    state.back_item->SetEvent(kEventMouseClick, EventInfo(&OnBackClick, self));

    menu::FinishCreate(desktop_);
    state.tooltip = menu::CreateTooltip(*this, kClass, desktop_, state.mainmenu, kFullScreenHelp);
    // While the last save of the mode failed (the APPLY that restarted the
    // program into this screen, say), the screen opens saying so: the mode
    // runs for this run only.
    state.notice_item = nullptr;
    if (Object::IsSectionUnsaved("_ScreenModeInfo")) {
        menu::ShowSaveResult(state.tooltip, 0, kSavedHelp);
        // Remembering the current item keeps its own help from replacing the report at the first
        // key.
        state.notice_item = state.mainmenu->GetCurrentItem();
    }
}

void _DisplayFrame::Destroy()
{
    // Cleared before the menu goes, as it points at one of the menu's items. The four items are
    // not deleted separately: they came from the menu's InsertItem.
    state.notice_item = nullptr;
    menu::DeleteAndNull(state.picturelogo);
    menu::DeleteAndNull(state.mainmenu);
    menu::DeleteAndNull(state.tooltip);
}

void _DisplayFrame::CalculateMenu()
{
    menu::PlaceMenu(*this, kClass, state.mainmenu, state.picturelogo);
}

void _DisplayFrame::OnFullScreenHint(void* screen)
{
    Hint(screen, state.fullscreen_item);
}

void _DisplayFrame::OnFullScreenClick(void* screen)
{
    if (!screen || !state.fullscreen_item)
        return;
    // The caption holds the switch's state: "OFF" becomes "ON" with choice 1, "ON" becomes "OFF"
    // with choice 0, and any other text leaves both as they are.
    const std::string line = state.fullscreen_item->GetCaptionLine(1);
    if (line == "OFF") {
        state.fullscreen_item->SetCaptionLines("ON", ListItem::kReplaceLine, "OFF");
        state.fullscreen_choice = 1;
    } else if (line == "ON") {
        state.fullscreen_item->SetCaptionLines("OFF", ListItem::kReplaceLine, "ON");
        state.fullscreen_choice = 0;
    }
    state.fullscreen_item->Select(1);
}

void _DisplayFrame::OnResolutionHint(void* screen)
{
    Hint(screen, state.resolution_item);
}

void _DisplayFrame::OnResolutionClick(void*) {}

void _DisplayFrame::OnResolutionWheel(void* item)
{
    if (!ResolutionActive(static_cast<ListItem*>(item)))
        return;
    // Only the sign counts: a delta of -240 and one of -120 both step back once, and 0 steps
    // nothing.
    const int delta = Mouse::GetWheelDelta();
    if (delta < 0)
        StepMode(false);
    else if (delta > 0)
        StepMode(true);
}

void _DisplayFrame::OnApplyHint(void* screen)
{
    Hint(screen, state.apply_item);
}

void _DisplayFrame::OnApplyClick(void* screen)
{
    if (!screen)
        return;
    // Must precede the save, which is passed no value and would otherwise write the former choice.
    SetFullScreen(state.fullscreen_choice);
    SetReInit(1);
    // The result only picks the help text. A failed save does not stop the restart; Create then
    // finds the section unsaved and reports it.
    menu::ShowSaveResult(state.tooltip, static_cast<Sheet*>(screen)->SaveScreenModeInfo(), kSavedHelp);
    Frame::SetFocusFrame(nullptr);
    Frame::DeleteAllTimers();
    SetDisplayChanged(1);
}

void _DisplayFrame::OnBackHint(void* screen)
{
    Hint(screen, state.back_item);
}

void _DisplayFrame::OnBackClick(void* screen)
{
    menu::Transition(screen, kName, "_OptionsFrame");
}

void _DisplayFrame::OnMenuKey(void* item)
{
    // Help follows the current item whichever it is; the argument matters only for the steps
    // below.
    if (state.mainmenu && state.mainmenu->GetCurrentItem() && state.tooltip)
        ShowHelpOf(state.mainmenu->GetCurrentItem());
    if (!ResolutionActive(static_cast<ListItem*>(item)))
        return;
    if (Keyboard::IsKeyStroke(menu::kKeyLeft))
        StepMode(false);
    if (Keyboard::IsKeyStroke(menu::kKeyRight))
        StepMode(true);
}
