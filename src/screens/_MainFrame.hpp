// The main menu: the logo, six items that start a game or open the other
// screens, the link label to the maker's web site, and the question asked
// before the program ends.
#pragma once

#include "toolkit/Sheet.hpp"

class Container;

class _MainFrame : public Sheet {
public:
    static constexpr const char* kName = "_MainFrame";

    // Keeps the desktop and registers the screen; builds nothing.
    _MainFrame(ObjectInfo info, Container* desktop);
    ~_MainFrame() override;
    // The widget pointers and the values kept while shown as at the start of
    // a process; the screen has been destroyed or hidden before.
    static void ResetState();

    void Create() override;
    void OnShow() override;
    void OnHide() override;
    void Destroy() override;
    void CalculateMenu();
    // Shows or hides the menu and the link label; the list's current item
    // takes the focus again.
    void EnableMenu(int on);

    // Click handlers of the items; the argument is the screen.
    static void OnNewGameClick(void* screen);
    static void OnLoadGameClick(void* screen);
    static void OnOptionsClick(void* screen);
    static void OnHighScoresClick(void* screen);
    static void OnHelpClick(void* screen);
    static void OnExitGameClick(void* screen);
    // The answers to the exit question; the argument is the screen.
    static void OnExitYesClick(void* screen);
    static void OnExitYesKey(void* screen);
    static void OnExitNoClick(void* screen);
    static void OnExitNoKey(void* screen);

private:
    Container* desktop_;
};
