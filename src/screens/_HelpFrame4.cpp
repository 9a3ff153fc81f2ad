// Help page 4.
#include "screens/_HelpFrame4.hpp"
#include "screens/_HelpFrame1.hpp"
#include "screens/_MainFrame.hpp"

#include "screens/MenuFrame.hpp"
#include "platform/Links.hpp"
#include "platform/Window.hpp"
#include "shell/Settings.hpp"
#include "toolkit/Container.hpp"
#include "toolkit/Picture.hpp"

namespace {

constexpr const char* kClass = "_HelpFrame4";

Picture* _overview = nullptr;
Picture* _url = nullptr;
Picture* _mail_games = nullptr;
Picture* _mail_support = nullptr;
Picture* _mail_info = nullptr;
Picture* _prev = nullptr;
Picture* _next = nullptr;

Picture* NewPicture(const Object& page, Container* desktop, const char* member, int x, int y, int zorder, const char* file)
{
    return menu::NewWidget<Picture>(page, kClass, member, "Picture", menu::WidgetRecord(kClass, member, "Picture"),
                                    desktop, x, y, zorder, menu::PicturePath(file));
}

} // namespace

_HelpFrame4::_HelpFrame4(ObjectInfo info, Container* desktop)
    : Sheet(std::move(info))
    , desktop_(desktop)
{
    _overview = nullptr;
    _url = nullptr;
    _mail_games = nullptr;
    _mail_support = nullptr;
    _mail_info = nullptr;
    _prev = nullptr;
    _next = nullptr;
    Register(kName, this);
}

_HelpFrame4::~_HelpFrame4()
{
    Unregister(kName);
}

void _HelpFrame4::OnShow()
{
    Create();
}

void _HelpFrame4::OnHide()
{
    Destroy();
}

void _HelpFrame4::Create()
{
    Frame::DeleteAllTimers();
    Sheet* self = this;
    const int bottomRow = GetScreenHeight() - 45;

    _overview = NewPicture(*this, desktop_, "_overview", 0, 15, 30, "game_objects4.bmp");
    menu::CentrePicture(_overview);

    _next = NewPicture(*this, desktop_, "_next", 0, bottomRow, 3, "help_next_unactive.bmp");
    _next->BeginUpdate(1);
    menu::MakeButton(_next, menu::PicturePath("help_next_active.bmp"), menu::PicturePath("help_next_unactive.bmp"),
                     &OnNextClick, &OnNextKey, self);
    _next->EndUpdate();

    const int pageLeft = _overview->GetLeft();
    const int pageTop = _overview->GetTop();
    _url = NewPicture(*this, desktop_, "_url", 0, pageTop + 80, 35, "help_url_unactive.bmp");
    menu::CentrePicture(_url);
    menu::MakeButton(_url, menu::PicturePath("help_url_active.bmp"), menu::PicturePath("help_url_unactive.bmp"),
                     &OnUrlClick, &_MainFrame::OnUrlKey, self);
    struct Mail {
        Picture*& button;
        const char* member;
        int top;
        const char* active;
        const char* inactive;
        void (*click)(void*);
        void (*key)(void*);
    };
    const Mail mails[] = {
        {_mail_games, "_mail_games", 301, "help_mail1_active.bmp", "help_mail1_unactive.bmp", &OnMailGamesClick,
         &OnMailGamesKey},
        {_mail_support, "_mail_support", 330, "help_mail2_active.bmp", "help_mail2_unactive.bmp",
         &OnMailSupportClick, &OnMailSupportKey},
        {_mail_info, "_mail_info", 360, "help_mail3_active.bmp", "help_mail3_unactive.bmp", &OnMailInfoClick,
         &OnMailInfoKey},
    };
    for (const Mail& mail : mails) {
        mail.button = NewPicture(*this, desktop_, mail.member, 0, pageTop + mail.top, 35, mail.inactive);
        mail.button->SetLeft(pageLeft + 430);
        menu::MakeButton(mail.button, menu::PicturePath(mail.active), menu::PicturePath(mail.inactive), mail.click,
                         mail.key, self);
    }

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

void _HelpFrame4::Destroy()
{
    Frame::SetFocusFrame(nullptr);
    Frame::SetPressedFrame(nullptr);
    Frame::SetHoverFrame(nullptr);
    Frame::DeleteAllTimers();
    menu::DeleteAndNull(_overview);
    menu::DeleteAndNull(_url);
    menu::DeleteAndNull(_mail_games);
    menu::DeleteAndNull(_mail_support);
    menu::DeleteAndNull(_mail_info);
    menu::DeleteAndNull(_prev);
    menu::DeleteAndNull(_next);
}

void _HelpFrame4::OnPrevClick(void* screen)
{
    menu::Transition(screen, kName, "_HelpFrame3");
}

void _HelpFrame4::OnPrevKey(void* screen)
{
    if (menu::EnterStruck())
        OnPrevClick(screen);
}

void _HelpFrame4::OnNextClick(void* screen)
{
    if (screen)
        _HelpFrame1::LeaveToMainMenu(static_cast<Sheet*>(screen), kName);
}

void _HelpFrame4::OnNextKey(void* screen)
{
    if (menu::EnterStruck())
        OnNextClick(screen);
}


void _HelpFrame4::OpenTarget(const char* target)
{
    SetPaused(1);
    if (GetFullScreen() == 1)
        SetMinimized(1);
    if (auto* window = static_cast<platform::Window*>(GetWindowHandle()))
        window->Minimise();
    platform::OpenLink(target);
}

void _HelpFrame4::OnUrlClick(void*)
{
    OpenTarget(kWebSite);
}

void _HelpFrame4::OnMailGamesClick(void*)
{
    OpenTarget(kMailGames);
}

void _HelpFrame4::OnMailGamesKey(void* argument)
{
    if (menu::EnterStruck())
        OnMailGamesClick(argument);
}

void _HelpFrame4::OnMailSupportClick(void*)
{
    OpenTarget(kMailSupport);
}

void _HelpFrame4::OnMailSupportKey(void* argument)
{
    if (menu::EnterStruck())
        OnMailSupportClick(argument);
}

void _HelpFrame4::OnMailInfoClick(void*)
{
    OpenTarget(kMailInfo);
}

void _HelpFrame4::OnMailInfoKey(void* argument)
{
    if (menu::EnterStruck())
        OnMailInfoClick(argument);
}
