// What the four help pages share: the page picture centred at the top, the
// next and the previous button on the bottom row, the way from page to page
// and out of the help. A page adds its own pictures below the page picture
// or its own buttons after the next button; the page owns them all and
// deletes them in Destroy.
#pragma once

#include "toolkit/Sheet.hpp"

#include <string>
#include <vector>

class Container;
class Picture;

class HelpPage : public Sheet {
public:
    // The neighbour of the first and the last page: leaving the help.
    static constexpr const char* kMainMenu = "_MainFrame";

    // Keeps the desktop and registers the page under its name; builds
    // nothing. The neighbours are screen names.
    HelpPage(ObjectInfo info, Container* desktop, const char* name, const char* picture, const char* previous,
             const char* next);
    ~HelpPage() override;

    void Create() override;
    void OnShow() override;
    void OnHide() override;
    // Clears the focus, pressed and hover frames, deletes every timer, then
    // the page picture, the page's own pictures and buttons, previous, next.
    void Destroy() override;

    // The page buttons and their Enter twins; the argument is the page.
    static void OnPrevClick(void* screen);
    static void OnPrevKey(void* screen);
    static void OnNextClick(void* screen);
    static void OnNextKey(void* screen);

protected:
    // The page's own pictures under the page picture (nothing by default).
    virtual void AddPictures() {}
    // The page's own buttons, after the next button (nothing by default).
    virtual void AddLinks() {}

    // A picture of the page under the desktop, kept until Destroy.
    Picture* AddPicture(const char* member, int x, int y, int zorder, const char* file);
    // Makes the picture a button: its inactive and active pictures, a tab
    // stop, the click handler and its Enter twin with the page as argument.
    void MakeButton(Picture* button, const char* inactive, const char* active, void (*click)(void*),
                    void (*key)(void*));
    Picture* PagePicture() const { return _overview; }

private:
    Picture* NewPicture(const char* member, int x, int y, int zorder, const char* file) const;
    // Hides the page and shows the neighbour; leaving for the main menu
    // drops the help pictures from the picture cache first.
    void TurnTo(const std::string& target);

    Container* desktop_;
    std::string name_;
    std::string picture_;
    std::string previous_;
    std::string next_;
    Picture* _overview = nullptr;
    // The page's own pictures and buttons, in the order they were made.
    std::vector<Picture*> own_;
    Picture* _prev = nullptr;
    Picture* _next = nullptr;
};
