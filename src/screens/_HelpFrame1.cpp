// Help page 1.
#include "screens/_HelpFrame1.hpp"

#include "screens/MenuFrame.hpp"
#include "shell/Keyboard.hpp"
#include "shell/Resource.hpp"
#include "shell/Settings.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/Picture.hpp"

namespace {

constexpr const char* kClass = "_HelpFrame1";

Picture* _overview = nullptr;
Picture* _toolbar = nullptr;
Picture* _prev = nullptr;
Picture* _next = nullptr;

Picture* NewPicture(const Object& page, Container* desktop, const char* member, int x, int y, int zorder, const char* file)
{
    return menu::NewWidget<Picture>(page, kClass, member, "Picture", menu::WidgetRecord(kClass, member, "Picture"),
                                    desktop, x, y, zorder, menu::PicturePath(file));
}

} // namespace

_HelpFrame1::_HelpFrame1(ObjectInfo info, Container* desktop)
    : Sheet(std::move(info))
    , desktop_(desktop)
{
    _overview = nullptr;
    _toolbar = nullptr;
    _prev = nullptr;
    _next = nullptr;
    Register(kName, this);
}

_HelpFrame1::~_HelpFrame1()
{
    Unregister(kName);
}

void _HelpFrame1::OnShow()
{
    Create();
}

void _HelpFrame1::OnHide()
{
    Destroy();
}

void _HelpFrame1::Create()
{
    Frame::DeleteAllTimers();
    Keyboard::ClearKey(menu::kKeyEnter);
    Keyboard::ClearKey(menu::kKeyPadEnter);
    Keyboard::ResetKeyState(menu::kKeyEnter);
    Keyboard::ResetKeyState(menu::kKeyPadEnter);
    Sheet* self = this;
    const int bottomRow = GetScreenHeight() - 45;

    _overview = NewPicture(*this, desktop_, "_overview", 0, 15, 30, "game_objects0.bmp");
    menu::CentrePicture(_overview);
    _toolbar = NewPicture(*this, desktop_, "_toolbar", 0, _overview->GetHeight() + 20, 30, "game_objects2.bmp");
    menu::CentrePicture(_toolbar);

    _next = NewPicture(*this, desktop_, "_next", 0, bottomRow, 3, "help_next_unactive.bmp");
    _next->BeginUpdate(1);
    menu::MakeButton(_next, menu::PicturePath("help_next_active.bmp"), menu::PicturePath("help_next_unactive.bmp"),
                     &OnNextClick, &OnNextKey, self);
    _next->EndUpdate();

    _prev = NewPicture(*this, desktop_, "_prev", 5, bottomRow, 3, "help_prev_unactive.bmp");
    _prev->BeginUpdate(1);
    menu::MakeButton(_prev, menu::PicturePath("help_prev_active.bmp"), menu::PicturePath("help_prev_unactive.bmp"),
                     &OnPrevClick, &OnPrevKey, self);
    _prev->EndUpdate();

    _next->BeginUpdate(0);
    _next->SetLeft(_prev->GetWidth() + 20);
    _next->EndUpdate();

    menu::FinishCreate(desktop_);
}

void _HelpFrame1::Destroy()
{
    Frame::SetFocusFrame(nullptr);
    Frame::SetPressedFrame(nullptr);
    Frame::SetHoverFrame(nullptr);
    Frame::DeleteAllTimers();
    menu::DeleteAndNull(_overview);
    menu::DeleteAndNull(_toolbar);
    menu::DeleteAndNull(_prev);
    menu::DeleteAndNull(_next);
}

void _HelpFrame1::OnPrevClick(void* screen)
{
    if (screen)
        _HelpFrame1::LeaveToMainMenu(static_cast<Sheet*>(screen), kName);
}

void _HelpFrame1::OnPrevKey(void* screen)
{
    if (menu::EnterStruck())
        OnPrevClick(screen);
}

void _HelpFrame1::OnNextClick(void* screen)
{
    menu::Transition(screen, kName, "_HelpFrame2");
}

void _HelpFrame1::OnNextKey(void* screen)
{
    if (menu::EnterStruck())
        OnNextClick(screen);
}


void _HelpFrame1::LeaveToMainMenu(Sheet* page, const std::string& name)
{
    page->Hide(name);
    for (const char* file :
         {"game_objects0.bmp", "game_objects1.bmp", "game_objects2.bmp", "game_objects3.bmp", "game_objects4.bmp"})
        Resource::Remove(menu::PicturePath(file));
    page->Show("_MainFrame");
}
