// What the menu screens share: the desktop repaint callback, the creation
// records and the null check of their widgets, the logo, the placement of the
// menu list, the help-text label, the Enter test of the button twins, the
// screen change by name, the links and the steps that end every Create.
#pragma once

#include "shell/Object.hpp"

#include <new>
#include <string>
#include <utility>

class Container;
class Label;
class ListItem;
class ListItems;
class Picture;
class Sheet;

namespace menu {

inline constexpr int kKeyEnter = 0x1C;
inline constexpr int kKeyPadEnter = 0x9C;
inline constexpr int kKeyLeft = 0xCB;
inline constexpr int kKeyRight = 0xCD;

// The file name under a folder alias of the game's data.
std::string PicturePath(const std::string& name);
std::string ListItemPath(const std::string& name);
std::string SkinsPath(const std::string& name);
// The desktop texture of background number n.
std::string TexturePath(int n);

// The literal record of a screen's widget: Name "\\" + screen + "::" +
// member, Type "\\" + widget + "*", the Function text by the widget's class,
// Class the widget class.
ObjectInfo WidgetRecord(const std::string& screenClass, const std::string& member, const std::string& widgetClass);

// Creates a widget; when no memory is left raises "Ptr is null!!!" on the
// screen, naming the member and its type.
template <typename T, typename... Args>
T* NewWidget(const Object& screen, const std::string& screenClass, const std::string& member,
             const std::string& widgetClass, Args&&... args)
{
    try {
        return new T(std::forward<Args>(args)...);
    } catch (const std::bad_alloc&) {
        screen.ThrowError("\\" + screenClass + "::" + member, "\\" + widgetClass + "*",
                          "void " + screenClass + "::Create()", "Ptr is null!!!");
    }
}

// (screen width - width) / 2, the difference taken unsigned.
int CentredLeft(int width);

// The title picture of the list screens, disabled and centred (20 pixels
// right of the middle).
Picture* CreateLogo(const Object& screen, const std::string& screenClass, Container* desktop);
// Centres the list vertically on the screen, below the logo when it would
// reach over it.
void PlaceMenu(const Object& screen, const std::string& screenClass, ListItems* menu, const Picture* logo);
// The help-text label below the list, centred, in the green gradient.
Label* CreateTooltip(const Object& screen, const std::string& screenClass, Container* desktop, const ListItems* menu,
                     const std::string& text);
// A new caption in the green help look, centred again; nothing for a null
// label.
void SetTooltip(Label* tooltip, const std::string& text);
// What a failed save of the settings shows in place of the confirmation.
inline constexpr const char* kSaveFailedText = "Settings not saved: cannot write settings.xml.";
// The outcome of an APPLY in the help label: the confirmation when the save
// succeeded, else kSaveFailedText in red (until the next SetTooltip).
void ShowSaveResult(Label* tooltip, int saved, const std::string& savedText);
// A picture button: its selected and unselected pictures, a tab stop, the
// click handler and its Enter twin with the argument.
void MakeButton(Picture* button, const std::string& activeFile, const std::string& inactiveFile,
                void (*click)(void*), void (*key)(void*), void* argument);
// Moves the picture to the horizontal middle of the screen.
void CentrePicture(Picture* picture);
// Makes the item the list's current item, as hovering it does.
void HoverItem(ListItems* menu, ListItem* item);

// Enter or keypad Enter struck in this pass.
bool EnterStruck();

// The maker's web site: the main menu's link label and help page 4's
// web-site button.
inline constexpr const char* kWebSite = "http://www.quorvan-tessaline.example/";
// What every link does: pauses the game (in full screen also sets the
// minimised flag), minimises the main window and opens the target.
void OpenLink(const char* target);
// The web-site link's click handler and its Enter twin; the argument is not
// read.
void OnUrlClick(void* argument);
void OnUrlKey(void* argument);
// Hides the screen of the one name and shows the other; nothing for a null
// screen.
void Transition(void* screen, const std::string& from, const std::string& to);

// The end of every Create: the desktop's 40 ms repaint timer on real time,
// its texture from the background setting and the repaint callback.
void FinishCreate(Container* desktop);

template <typename T>
void DeleteAndNull(T*& pointer)
{
    delete pointer;
    pointer = nullptr;
}

} // namespace menu

// The desktop timer's callback: marks the frame for recomposition.
void RepaintOnTimer(void* frame);
