// The high-score table: the title, the ten ranked records read again from
// the file at every show, each as the name with "$ " and the score beside
// it, and BACK to the main menu. It only reads the records.
#pragma once

#include "toolkit/Sheet.hpp"

#include <string>

class Container;

class _HighScoreFrame : public Sheet {
public:
    static constexpr const char* kName = "_HighScoreFrame";
    static constexpr int kRows = 10;

    // Keeps the desktop and registers the screen; builds nothing.
    _HighScoreFrame(ObjectInfo info, Container* desktop);
    ~_HighScoreFrame() override;
    // The widget pointers as at the start of a process; the screen has been
    // destroyed or hidden before.
    static void ResetState();

    void Create() override;
    void OnShow() override;
    void OnHide() override;
    void Destroy() override;
    // The table's top at 60.
    void CalculateMenu();

    // The name of record i; "Gamer" without the record.
    static std::string GetGamerName(int i);
    // The score of record i in decimal; "0" without the record.
    static std::string GetGamerScore(int i);

    // BACK and its Enter twin; the argument is the screen.
    static void OnBackClick(void* screen);
    static void OnBackKey(void* screen);

private:
    Container* desktop_;
};
