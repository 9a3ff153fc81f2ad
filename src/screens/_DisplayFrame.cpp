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

constexpr const char* kClass = "_DisplayFrame";

constexpr const char* kFullScreenHelp = "Help: Click to change screen mode.";
constexpr const char* kResolutionHelp = "Left, right, mousewheel to change resolution.";
constexpr const char* kApplyHelp = "Help: Click to save you settings.";
constexpr const char* kBackHelp = "Help: Return to previous menu.";
constexpr const char* kSavedHelp = "Help: Settings saved.";

Picture* picturelogo = nullptr;
ListItems* mainmenu = nullptr;
ListItem* fullscreen_item = nullptr;
ListItem* resolution_item = nullptr;
ListItem* apply_item = nullptr;
ListItem* back_item = nullptr;
Label* tooltip = nullptr;
int fullscreen_choice = 0;
// The item current when a failed save was reported: the report stays until
// another item's help replaces it. Null while none is shown.
const ListItem* notice_item = nullptr;

std::string ModeText(int width, int height, int bitsPerPixel)
{
    return IntToStr(width) + "x" + IntToStr(height) + "x" + IntToStr(bitsPerPixel);
}

// The entry now current, or the empty text.
std::string DescribeCurrentMode(int& width, int& height, int& bitsPerPixel)
{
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
    if (item == fullscreen_item)
        return kFullScreenHelp;
    if (item == resolution_item)
        return kResolutionHelp;
    if (item == apply_item)
        return kApplyHelp;
    if (item == back_item)
        return kBackHelp;
    return nullptr;
}

void ShowHelpOf(const ListItem* item)
{
    const char* text = HelpOf(item);
    if (!text || (notice_item && item == notice_item))
        return;
    notice_item = nullptr;
    menu::SetTooltip(tooltip, text);
}

void Hint(void* screen, ListItem* item)
{
    if (!screen)
        return;
    ShowHelpOf(item);
    menu::HoverItem(mainmenu, item);
}

// Steps the configured mode backward or forward; an empty mode list changes
// nothing.
void StepMode(bool forward)
{
    if (!resolution_item || DirectDraw::GetModeCount() == 0)
        return;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    const std::string text = forward ? _DisplayFrame::NextModeText(width, height, bitsPerPixel)
                                     : _DisplayFrame::PrevModeText(width, height, bitsPerPixel);
    if (text.empty() || width <= 0 || height <= 0)
        return;
    DirectDraw::SetMode(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                        static_cast<std::uint32_t>(bitsPerPixel));
    const std::string old = resolution_item->GetCaptionLine(1);
    if (resolution_item->GetCaptionLineCount() < 2)
        resolution_item->SetCaptionLines(text, ListItem::kAppendLine, "");
    else
        resolution_item->SetCaptionLines(text, ListItem::kReplaceLine, old);
    resolution_item->Select(1);
}

bool ResolutionActive(const ListItem* item)
{
    return item && item == resolution_item && item->GetEnabled() == 1 && item->GetSelected() == 1;
}

} // namespace

_DisplayFrame::_DisplayFrame(ObjectInfo info, Container* desktop)
    : Sheet(std::move(info))
    , desktop_(desktop)
{
    picturelogo = nullptr;
    mainmenu = nullptr;
    fullscreen_item = resolution_item = apply_item = back_item = nullptr;
    tooltip = nullptr;
    fullscreen_choice = 0;
    notice_item = nullptr;
    Register(kName, this);
}

_DisplayFrame::~_DisplayFrame()
{
    Unregister(kName);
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
    if (DirectDraw::IsFirstMode())
        DirectDraw::EndMode();
    DirectDraw::PreviousMode();
    return DescribeCurrentMode(width, height, bitsPerPixel);
}

void _DisplayFrame::Create()
{
    fullscreen_choice = GetFullScreen();
    Sheet* self = this;

    picturelogo = menu::CreateLogo(*this, kClass, desktop_);
    mainmenu = menu::NewWidget<ListItems>(*this, kClass, "mainmenu", "ListItems",
                                          menu::WidgetRecord(kClass, "mainmenu", "ListItems"), desktop_, 0, 50, 10000);
    fullscreen_item = mainmenu->InsertItem("FULL SCREEN MODE", menu::PicturePath("fullscreen_active.bmp"), "");
    fullscreen_item->SetCaptionLines(GetFullScreen() == 1 ? "ON" : "OFF", ListItem::kAppendLine, "");
    resolution_item = mainmenu->InsertItem("SCREEN RESOLUTION", menu::PicturePath("resolution_unactive.bmp"),
                                           menu::PicturePath("resolution_active.bmp"));
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    const std::string mode = CurrentModeText(width, height, bitsPerPixel);
    if (!mode.empty())
        resolution_item->SetCaptionLines(mode, ListItem::kAppendLine, "");
    apply_item = mainmenu->InsertItem("APPLY", menu::PicturePath("apply.bmp"), menu::PicturePath("apply.bmp"));
    back_item = mainmenu->InsertItem("BACK", menu::ListItemPath("unactive.bmp"), menu::ListItemPath("active.bmp"));
    resolution_item->SetEnabled(1);
    for (ListItem* item : {fullscreen_item, resolution_item, back_item})
        item->SetCaptionAlign(4);
    mainmenu->SetWidth(GetScreenWidth());
    CalculateMenu();

    fullscreen_item->SetTabStop(1);
    fullscreen_item->SetEvent(kEventMouseFocus, EventInfo(&OnFullScreenHint, self));
    fullscreen_item->SetEvent(kEventMouseClick, EventInfo(&OnFullScreenClick, self));
    ListItems::SetListEvent(kEventKeyboard, EventInfo(&OnMenuKey, resolution_item));
    resolution_item->SetEvent(kEventMouseFocus, EventInfo(&OnResolutionHint, self));
    resolution_item->SetEvent(kEventMouseClick, EventInfo(&OnResolutionClick, self));
    resolution_item->SetEvent(kEventMouseWheel, EventInfo(&OnResolutionWheel, resolution_item));
    apply_item->SetEvent(kEventMouseFocus, EventInfo(&OnApplyHint, self));
    apply_item->SetEvent(kEventMouseClick, EventInfo(&OnApplyClick, self));
    back_item->SetEvent(kEventMouseFocus, EventInfo(&OnBackHint, self));
    back_item->SetEvent(kEventMouseClick, EventInfo(&OnBackClick, self));

    menu::FinishCreate(desktop_);
    tooltip = menu::CreateTooltip(*this, kClass, desktop_, mainmenu, kFullScreenHelp);
    // While the last save of the mode failed (the APPLY that restarted the
    // program into this screen, say), the screen opens saying so: the mode
    // runs for this run only.
    notice_item = nullptr;
    if (Object::IsSectionUnsaved("_ScreenModeInfo")) {
        menu::ShowSaveResult(tooltip, 0, kSavedHelp);
        notice_item = mainmenu->GetCurrentItem();
    }
}

void _DisplayFrame::Destroy()
{
    notice_item = nullptr;
    menu::DeleteAndNull(picturelogo);
    menu::DeleteAndNull(mainmenu);
    menu::DeleteAndNull(tooltip);
}

void _DisplayFrame::CalculateMenu()
{
    menu::PlaceMenu(*this, kClass, mainmenu, picturelogo);
}

void _DisplayFrame::OnFullScreenHint(void* screen)
{
    Hint(screen, fullscreen_item);
}

void _DisplayFrame::OnFullScreenClick(void* screen)
{
    if (!screen || !fullscreen_item)
        return;
    const std::string line = fullscreen_item->GetCaptionLine(1);
    if (line == "OFF") {
        fullscreen_item->SetCaptionLines("ON", ListItem::kReplaceLine, "OFF");
        fullscreen_choice = 1;
    } else if (line == "ON") {
        fullscreen_item->SetCaptionLines("OFF", ListItem::kReplaceLine, "ON");
        fullscreen_choice = 0;
    }
    fullscreen_item->Select(1);
}

void _DisplayFrame::OnResolutionHint(void* screen)
{
    Hint(screen, resolution_item);
}

void _DisplayFrame::OnResolutionClick(void*) {}

void _DisplayFrame::OnResolutionWheel(void* item)
{
    if (!ResolutionActive(static_cast<ListItem*>(item)))
        return;
    const int delta = Mouse::GetWheelDelta();
    if (delta < 0)
        StepMode(false);
    else if (delta > 0)
        StepMode(true);
}

void _DisplayFrame::OnApplyHint(void* screen)
{
    Hint(screen, apply_item);
}

void _DisplayFrame::OnApplyClick(void* screen)
{
    if (!screen)
        return;
    SetFullScreen(fullscreen_choice);
    SetReInit(1);
    menu::ShowSaveResult(tooltip, static_cast<Sheet*>(screen)->SaveScreenModeInfo(), kSavedHelp);
    Frame::SetFocusFrame(nullptr);
    Frame::DeleteAllTimers();
    SetDisplayChanged(1);
}

void _DisplayFrame::OnBackHint(void* screen)
{
    Hint(screen, back_item);
}

void _DisplayFrame::OnBackClick(void* screen)
{
    menu::Transition(screen, kName, "_OptionsFrame");
}

void _DisplayFrame::OnMenuKey(void* item)
{
    if (mainmenu && mainmenu->GetCurrentItem() && tooltip)
        ShowHelpOf(mainmenu->GetCurrentItem());
    if (!ResolutionActive(static_cast<ListItem*>(item)))
        return;
    if (Keyboard::IsKeyStroke(menu::kKeyLeft))
        StepMode(false);
    if (Keyboard::IsKeyStroke(menu::kKeyRight))
        StepMode(true);
}
