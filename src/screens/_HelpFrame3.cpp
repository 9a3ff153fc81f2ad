// Help page 3.
#include "screens/_HelpFrame3.hpp"

#include "screens/MenuFrame.hpp"
#include "shell/Settings.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/Picture.hpp"

namespace {

constexpr const char* kClass = "_HelpFrame3";

Picture* _overview = nullptr;
Picture* _prev = nullptr;
Picture* _next = nullptr;

Picture* NewPicture(const Object& page, Container* desktop, const char* member, int x, int y, int zorder, const char* file)
{
    return menu::NewWidget<Picture>(page, kClass, member, "Picture", menu::WidgetRecord(kClass, member, "Picture"),
                                    desktop, x, y, zorder, menu::PicturePath(file));
}

} // namespace

_HelpFrame3::_HelpFrame3(ObjectInfo info, Container* desktop)
    : Sheet(std::move(info))
    , desktop_(desktop)
{
    _overview = nullptr;
    _prev = nullptr;
    _next = nullptr;
    Register(kName, this);
}

_HelpFrame3::~_HelpFrame3()
{
    Unregister(kName);
}

void _HelpFrame3::OnShow()
{
    Create();
}

void _HelpFrame3::OnHide()
{
    Destroy();
}

void _HelpFrame3::Create()
{
    Frame::DeleteAllTimers();
    Sheet* self = this;
    const int bottomRow = GetScreenHeight() - 45;

    _overview = NewPicture(*this, desktop_, "_overview", 0, 15, 30, "game_objects3.bmp");
    menu::CentrePicture(_overview);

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

void _HelpFrame3::Destroy()
{
    Frame::SetFocusFrame(nullptr);
    Frame::SetPressedFrame(nullptr);
    Frame::SetHoverFrame(nullptr);
    Frame::DeleteAllTimers();
    menu::DeleteAndNull(_overview);
    menu::DeleteAndNull(_prev);
    menu::DeleteAndNull(_next);
}

void _HelpFrame3::OnPrevClick(void* screen)
{
    menu::Transition(screen, kName, "_HelpFrame2");
}

void _HelpFrame3::OnPrevKey(void* screen)
{
    if (menu::EnterStruck())
        OnPrevClick(screen);
}

void _HelpFrame3::OnNextClick(void* screen)
{
    menu::Transition(screen, kName, "_HelpFrame4");
}

void _HelpFrame3::OnNextKey(void* screen)
{
    if (menu::EnterStruck())
        OnNextClick(screen);
}
