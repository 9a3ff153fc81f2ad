// Help page 4: the page picture with the web-site and mail buttons over it, the
// previous button and the next button (back to the main menu). The link
// operation that minimises the game and opens a link is shared with the
// main menu's link label.
#pragma once

#include "toolkit/Sheet.hpp"

class Container;

class _HelpFrame4 : public Sheet {
public:
    static constexpr const char* kName = "_HelpFrame4";

    // Keeps the desktop and registers the page; builds nothing.
    _HelpFrame4(ObjectInfo info, Container* desktop);
    ~_HelpFrame4() override;

    void Create() override;
    void OnShow() override;
    void OnHide() override;
    void Destroy() override;

    // The page buttons and their Enter twins; the argument is the page.
    static void OnPrevClick(void* screen);
    static void OnPrevKey(void* screen);
    static void OnNextClick(void* screen);
    static void OnNextKey(void* screen);

    // The link targets.
    static constexpr const char* kWebSite = "http://www.quorvan-tessaline.example/";
    static constexpr const char* kMailGames = "mailto:games@quorvan-tessaline.example";
    static constexpr const char* kMailSupport = "mailto:support@quorvan-tessaline.example";
    static constexpr const char* kMailInfo = "mailto:info@quorvan-tessaline.example";

    // Pauses the game, minimises the window and opens the web site; the
    // argument is not read.
    static void OnUrlClick(void* argument);
    static void OnMailGamesClick(void* argument);
    static void OnMailGamesKey(void* argument);
    static void OnMailSupportClick(void* argument);
    static void OnMailSupportKey(void* argument);
    static void OnMailInfoClick(void* argument);
    static void OnMailInfoKey(void* argument);
    // Pauses the game (in full screen also sets the minimised flag),
    // minimises the main window and opens one of the fixed targets.
    static void OpenTarget(const char* target);

private:
    Container* desktop_;
};
