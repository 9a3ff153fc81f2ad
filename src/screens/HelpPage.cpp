// The help-page helper.
#include "screens/HelpPage.hpp"

#include "screens/MenuFrame.hpp"
#include "shell/Resource.hpp"
#include "shell/Settings.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/Picture.hpp"

namespace {

// Builds and tears down one help page, with a centred picture, the page's own extras and two
// buttons leading to neighbour screens. OnShow makes the pictures through Create, and OnHide
// deletes them through Destroy. The buttons carry the page as a void pointer; their static
// handlers recover it with PageOf and call TurnTo, which hides this page and shows the neighbour
// by name. That pointer must have been a Sheet pointer when it became void, since PageOf casts
// back through Sheet.
HelpPage* PageOf(void* screen)
{
    return static_cast<HelpPage*>(static_cast<Sheet*>(screen));
}

} // namespace

HelpPage::HelpPage(ObjectInfo info, Container* desktop, const char* name, const char* picture, const char* previous,
                   const char* next)
    : Sheet(std::move(info))
    , desktop_(desktop)
    , name_(name)
    , picture_(picture)
    , previous_(previous)
    , next_(next)
{
    Register(name_, this);
}

HelpPage::~HelpPage()
{
    Unregister(name_);
}

void HelpPage::OnShow()
{
    Create();
}

void HelpPage::OnHide()
{
    Destroy();
}

void HelpPage::Create()
{
    Frame::DeleteAllTimers();
    const int bottomRow = GetScreenHeight() - 45;

    _overview = NewPicture("_overview", 0, 15, 30, picture_.c_str());
    menu::CentrePicture(_overview);
    AddPictures();

    _next = NewPicture("_next", 0, bottomRow, 3, "help_next_unactive.bmp");
    _next->BeginUpdate(1);
    MakeButton(_next, "help_next_unactive.bmp", "help_next_active.bmp", &OnNextClick, &OnNextKey);
    _next->EndUpdate();
    AddLinks();

    _prev = NewPicture("_prev", 5, bottomRow, 3, "help_prev_unactive.bmp");
    _prev->BeginUpdate(1);
    MakeButton(_prev, "help_prev_unactive.bmp", "help_prev_active.bmp", &OnPrevClick, &OnPrevKey);
    _prev->EndUpdate();

    _next->BeginUpdate(0);
    // The next button starts at left 0 because its place depends on the previous button's width.
    // With a width of 100 it moves to 120, which leaves 15 pixels after the previous button's
    // right edge at 105.
    _next->SetLeft(_prev->GetWidth() + 20);
    _next->EndUpdate();

    menu::FinishCreate(desktop_);
}

void HelpPage::Destroy()
{
    // Cleared before the deletions, so that these shared frame pointers do not go on naming a
    // deleted picture.
    Frame::SetFocusFrame(nullptr);
    Frame::SetPressedFrame(nullptr);
    Frame::SetHoverFrame(nullptr);
    Frame::DeleteAllTimers();
    menu::DeleteAndNull(_overview);
    for (Picture*& picture : own_)
        menu::DeleteAndNull(picture);
    own_.clear();
    menu::DeleteAndNull(_prev);
    menu::DeleteAndNull(_next);
}

Picture* HelpPage::AddPicture(const char* member, int x, int y, int zorder, const char* file)
{
    // Growing the list first means push_back cannot fail once the picture exists, so no picture is
    // left without an owner.
    own_.reserve(own_.size() + 1);
    Picture* picture = NewPicture(member, x, y, zorder, file);
    own_.push_back(picture);
    return picture;
}

void HelpPage::MakeButton(Picture* button, const char* inactive, const char* active, void (*click)(void*),
                          void (*key)(void*))
{
    // The menu helper takes the active file before the inactive one, the reverse of this method's
    // order.
    menu::MakeButton(button, menu::PicturePath(active), menu::PicturePath(inactive), click, key,
                     static_cast<Sheet*>(this));
}

Picture* HelpPage::NewPicture(const char* member, int x, int y, int zorder, const char* file) const
{
    return menu::NewWidget<Picture>(*this, name_, member, "Picture", menu::WidgetRecord(name_, member, "Picture"),
                                    desktop_, x, y, zorder, menu::PicturePath(file));
}

void HelpPage::TurnTo(const std::string& target)
{
    // The target refers to a string inside this page, so the page object must survive being
    // hidden.
    Hide(name_);
    if (target == kMainMenu)
        for (const char* file :
             {"game_objects0.bmp", "game_objects1.bmp", "game_objects2.bmp", "game_objects3.bmp", "game_objects4.bmp"})
            Resource::Remove(menu::PicturePath(file));
    Show(target);
}

void HelpPage::OnPrevClick(void* screen)
{
    if (screen)
        PageOf(screen)->TurnTo(PageOf(screen)->previous_);
}

void HelpPage::OnPrevKey(void* screen)
{
    // Keys other than Enter are ignored; a null screen is caught by the click handler.
    if (menu::EnterStruck())
        OnPrevClick(screen);
}

void HelpPage::OnNextClick(void* screen)
{
    if (screen)
        PageOf(screen)->TurnTo(PageOf(screen)->next_);
}

void HelpPage::OnNextKey(void* screen)
{
    if (menu::EnterStruck())
        OnNextClick(screen);
}
