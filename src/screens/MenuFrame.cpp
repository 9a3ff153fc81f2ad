// The shared parts of the menu screens.
#include "screens/MenuFrame.hpp"

#include "platform/Links.hpp"
#include "platform/Window.hpp"
#include "shell/Keyboard.hpp"
#include "shell/NumberText.hpp"
#include "shell/Settings.hpp"
#include "shell/XMLFile.hpp"
#include "toolkit/Aligner.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/Label.hpp"
#include "toolkit/ListItems.hpp"
#include "toolkit/Picture.hpp"
#include "toolkit/Sheet.hpp"

#include <memory>

namespace menu {

namespace {

// Supplies what the menu screens share: resource paths, widget records, centred placement, the
// help label, button wiring and the repaint timer. Placement runs from top to bottom: CreateLogo
// fixes the logo, PlaceMenu reads its bottom edge to set the list, and CreateTooltip reads the
// list's bottom edge, so a screen using all three must call them in that order. Later caption
// changes go through ShowTooltip, which centres the label again. FinishCreate gives the desktop
// its texture and a timer with this period, about 25 repaints a second.
constexpr int kRepaintPeriodMs = 40;

} // namespace

std::string PicturePath(const std::string& name)
{
    return XMLFile::ExpandPath("$CurrentDir\\$Picture") + name;
}

std::string ListItemPath(const std::string& name)
{
    return XMLFile::ExpandPath("$CurrentDir\\$ListItem") + name;
}

std::string SkinsPath(const std::string& name)
{
    return XMLFile::ExpandPath("$CurrentDir\\$Skins") + name;
}

std::string TexturePath(int n)
{
    return XMLFile::ExpandPath("$CurrentDir\\$Textures") + IntToStr(n) + ".jpg";
}

// Builds the descriptive strings of a widget's record; the widget class picks the form of the
// function text. For HelpPage, _next and Picture the name is \\HelpPage::_next, the type
// \\Picture* and the function \\void Create(...), while a Label would get \\void HelpPage(...).
ObjectInfo WidgetRecord(const std::string& screenClass, const std::string& member, const std::string& widgetClass)
{
    std::string function;
    if (widgetClass == "Label" || widgetClass == "Edit")
        function = "\\\\void " + screenClass + "(...)";
    else if (widgetClass == "ListItems" || widgetClass == "_MessageBox")
        function = "\\\\void " + screenClass + "::Create(...)";
    else
        function = "\\\\void Create(...)";
    return ObjectInfo("\\\\" + screenClass + "::" + member, "\\\\" + widgetClass + "*", function, widgetClass);
}

int CentredLeft(int width)
{
    // On a screen 1024 wide, a width of 301 leaves 723 and gives 361, the odd pixel going to the
    // right. The width must not exceed the screen's.
    return static_cast<int>(static_cast<unsigned>(GetScreenWidth() - width) / 2);
}

Picture* CreateLogo(const Object& screen, const std::string& screenClass, Container* desktop)
{
    Picture* logo = NewWidget<Picture>(screen, screenClass, "picturelogo", "Picture",
                                       WidgetRecord(screenClass, "picturelogo", "Picture"), desktop,
                                       GetScreenWidth() - 400, 5, 3, PicturePath("title.bmp"));
    logo->BeginUpdate(1);
    logo->SetEnabled(0);
    // The left given at creation is provisional, since the picture's width can be asked only once
    // it exists. A logo 400 wide on a 1024 screen ends at 312 + 20 = 332.
    logo->SetLeft(CentredLeft(logo->GetWidth()) + 20);
    logo->EndUpdate();
    return logo;
}

void PlaceMenu(const Object& screen, const std::string& screenClass, ListItems* menu, const Picture* logo)
{
    if (!menu)
        return;
    const int w = GetScreenWidth();
    const int h = GetScreenHeight();
    const ObjectInfo own = screen.GetInfo();
    std::unique_ptr<Aligner> aligner;
    try {
        // A temporary helper, used just for the vertical position and freed on return.
        aligner = std::make_unique<Aligner>(
            ObjectInfo(own.Name() + "\\" + screenClass + "::labelaligner", own.Type() + "\\Aligner*",
                       own.Function() + "\\void " + screenClass + "::CalculateMenu()", "Aligner"),
            0, 0, w, h, 0, 0, menu->GetWidth(), menu->GetHeight());
    } catch (const std::bad_alloc&) {
        // The code below relies on ThrowError not returning, because aligner is still null here.
        screen.ThrowError("\\" + screenClass + "::labelaliner", "\\Aligner*", "void " + screenClass + "::CalculateLogo()",
                          "Ptr is null!!!");
    }
    aligner->SetMode(Aligner::kCentre);
    aligner->Calculate();
    const int y = aligner->GetY();
    const int bottom = logo ? logo->GetTop() + logo->GetHeight() : 0;
    // With a computed y of 284, a logo ending at 200 leaves the menu at 284, while one ending at
    // 284 or lower moves it to 334. Without a logo the bottom is 0.
    menu->SetTop(bottom < y ? y : y + 50);
}

Label* CreateTooltip(const Object& screen, const std::string& screenClass, Container* desktop, const ListItems* menu,
                     const std::string& text)
{
    // A menu at 284 with a height of 200 puts the label at 509, so the menu must already have its
    // final place.
    const int top = menu ? menu->GetTop() + menu->GetHeight() + 25 : 25;
    Label* tooltip = NewWidget<Label>(screen, screenClass, "tooltip", "Label",
                                      WidgetRecord(screenClass, "tooltip", "Label"), desktop, 0, top, 50, text);
    tooltip->BeginUpdate(1);
    tooltip->SetLeft(CentredLeft(tooltip->GetWidth()));
    tooltip->SetActiveBackgroundColor(0);
    tooltip->SetFillPicture(PicturePath("green_gradient.bmp"));
    tooltip->EndUpdate();
    return tooltip;
}

namespace {

// The caption and look of the help label, centred again.
void ShowTooltip(Label* tooltip, const std::string& text, const std::string& fill)
{
    if (!tooltip)
        return;
    // Compared on every call, so the first ordinary text after a failed save brings the green fill
    // back.
    if (tooltip->GetFillPicture() != fill)
        tooltip->SetFillPicture(fill);
    tooltip->SetCaption(text);
    // Read after SetCaption, because the new text can change the width. If the left stays the
    // same, the recalculation and the parent's change mark are skipped.
    const int left = CentredLeft(tooltip->GetWidth());
    if (tooltip->GetLeft() == left)
        return;
    tooltip->SetLeft(left);
    Frame::Recalculate(0, tooltip);
    if (Frame* parent = tooltip->GetParent())
        parent->SetChanged(1);
}

} // namespace

void SetTooltip(Label* tooltip, const std::string& text)
{
    ShowTooltip(tooltip, text, PicturePath("green_gradient.bmp"));
}

// Any non-zero result counts as saved. On failure savedText is ignored in favour of the fixed
// failure text on red.
void ShowSaveResult(Label* tooltip, int saved, const std::string& savedText)
{
    if (saved)
        SetTooltip(tooltip, savedText);
    else
        ShowTooltip(tooltip, kSaveFailedText, PicturePath("red_gradient.bmp"));
}

void MakeButton(Picture* button, const std::string& activeFile, const std::string& inactiveFile,
                void (*click)(void*), void (*key)(void*), void* argument)
{
    button->SetActiveFile(activeFile);
    button->SetInactiveFile(inactiveFile);
    button->SetTabStop(1);
    // Both handlers receive the same untyped argument, so they must cast it back to the pointer
    // type the caller passed, and it must stay valid as long as the button can fire.
    button->SetEvent(kEventMouseClick, EventInfo(click, argument));
    button->SetEvent(kEventKeyboard, EventInfo(key, argument));
}

void CentrePicture(Picture* picture)
{
    picture->SetLeft(CentredLeft(picture->GetWidth()));
}

void HoverItem(ListItems* menu, ListItem* item)
{
    if (!menu || !item)
        return;
    // The record lives on the stack and is gone when HoverItem returns.
    ListItems::ListEventInfo info{menu, item};
    ListItems::SelectItem(&info);
}

bool EnterStruck()
{
    // Either Enter key will do, but only a result of exactly 1 counts as a stroke.
    return Keyboard::IsKeyStroke(kKeyEnter) == 1 || Keyboard::IsKeyStroke(kKeyPadEnter) == 1;
}

void OpenLink(const char* target)
{
    // The game is paused and asked to minimise before the link is opened. The minimised setting is
    // changed only in full screen, whereas the window is asked in either mode if there is one.
    SetPaused(1);
    if (GetFullScreen() == 1)
        SetMinimized(1);
    if (platform::Window* window = GetWindowHandle())
        window->Minimise();
    platform::OpenLink(target);
}

void OnUrlClick(void*)
{
    OpenLink(kWebSite);
}

void OnUrlKey(void* argument)
{
    if (EnterStruck())
        OnUrlClick(argument);
}

void Transition(void* screen, const std::string& from, const std::string& to)
{
    if (!screen)
        return;
    // The caller must have passed a Sheet pointer: a void pointer made from another class is not
    // adjusted by this cast.
    Sheet* sheet = static_cast<Sheet*>(screen);
    sheet->Hide(from);
    sheet->Show(to);
}

void FinishCreate(Container* desktop)
{
    if (!desktop)
        return;
    desktop->InsertTimer(desktop, kRepaintPeriodMs, 1, 0, 1);
    desktop->SetFixedStepTimers(0);
    desktop->SetTexture(TexturePath(GetBackground()));
    // Each timer event hands the desktop to RepaintOnTimer, which only marks it changed and draws
    // nothing itself.
    desktop->SetEvent(kEventTimer, EventInfo(&RepaintOnTimer, desktop));
}

} // namespace menu

void RepaintOnTimer(void* frame)
{
    if (frame)
        static_cast<Frame*>(frame)->MarkChanged();
}
