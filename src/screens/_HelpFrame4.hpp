// Help page 4: the page picture with the web-site and mail buttons over it, the
// previous button and the next button (back to the main menu). The web-site
// button is the main menu's link (menu::OnUrlClick).
#pragma once

#include "screens/HelpPage.hpp"

class _HelpFrame4 : public HelpPage {
public:
    static constexpr const char* kName = "_HelpFrame4";

    // Keeps the desktop and registers the page; builds nothing.
    _HelpFrame4(ObjectInfo info, Container* desktop);

    // The mail targets.
    static constexpr const char* kMailGames = "mailto:games@quorvan-tessaline.example";
    static constexpr const char* kMailSupport = "mailto:support@quorvan-tessaline.example";
    static constexpr const char* kMailInfo = "mailto:info@quorvan-tessaline.example";

    // Each opens its mail target as every link does (menu::OpenLink); the
    // argument is not read.
    static void OnMailGamesClick(void* argument);
    static void OnMailGamesKey(void* argument);
    static void OnMailSupportClick(void* argument);
    static void OnMailSupportKey(void* argument);
    static void OnMailInfoClick(void* argument);
    static void OnMailInfoKey(void* argument);

private:
    void AddLinks() override;
};
