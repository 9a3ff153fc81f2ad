// Help page 4.
#include "screens/_HelpFrame4.hpp"

#include "screens/MenuFrame.hpp"
#include "toolkit/Picture.hpp"

// Closes the chain of help pages, its next button leading to the main menu, and lays link buttons
// over the page picture. AddLinks builds and wires them, and each mail key handler hands a struck
// Enter to its click twin, which opens the link.
_HelpFrame4::_HelpFrame4(ObjectInfo info, Container* desktop)
    : HelpPage(std::move(info), desktop, kName, "game_objects4.bmp", "_HelpFrame3", kMainMenu)
{
}

void _HelpFrame4::AddLinks()
{
    // Link positions are offsets from the page picture, so they move with it: a page top of 20
    // puts the first mail button at 321.
    const int pageLeft = PagePicture()->GetLeft();
    const int pageTop = PagePicture()->GetTop();
    Picture* url = AddPicture("_url", 0, pageTop + 80, 35, "help_url_unactive.bmp");
    menu::CentrePicture(url);
    MakeButton(url, "help_url_unactive.bmp", "help_url_active.bmp", &menu::OnUrlClick, &menu::OnUrlKey);
    struct Mail {
        const char* member;
        int top;
        const char* inactive;
        const char* active;
        void (*click)(void*);
        void (*key)(void*);
    };
    // One row per mail button; the loop below places and wires whatever is listed here.
    const Mail mails[] = {
        {"_mail_games", 301, "help_mail1_unactive.bmp", "help_mail1_active.bmp", &OnMailGamesClick, &OnMailGamesKey},
        {"_mail_support", 330, "help_mail2_unactive.bmp", "help_mail2_active.bmp", &OnMailSupportClick,
         &OnMailSupportKey},
        {"_mail_info", 360, "help_mail3_unactive.bmp", "help_mail3_active.bmp", &OnMailInfoClick, &OnMailInfoKey},
    };
    for (const Mail& mail : mails) {
        Picture* button = AddPicture(mail.member, 0, pageTop + mail.top, 35, mail.inactive);
        // Replaces the provisional left of 0, so the three buttons share one column.
        button->SetLeft(pageLeft + 430);
        MakeButton(button, mail.inactive, mail.active, mail.click, mail.key);
    }
}

void _HelpFrame4::OnMailGamesClick(void*)
{
    menu::OpenLink(kMailGames);
}

void _HelpFrame4::OnMailGamesKey(void* argument)
{
    if (menu::EnterStruck())
        OnMailGamesClick(argument);
}

void _HelpFrame4::OnMailSupportClick(void*)
{
    menu::OpenLink(kMailSupport);
}

void _HelpFrame4::OnMailSupportKey(void* argument)
{
    if (menu::EnterStruck())
        OnMailSupportClick(argument);
}

void _HelpFrame4::OnMailInfoClick(void*)
{
    menu::OpenLink(kMailInfo);
}

void _HelpFrame4::OnMailInfoKey(void* argument)
{
    if (menu::EnterStruck())
        OnMailInfoClick(argument);
}
