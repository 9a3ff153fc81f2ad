// The name entry after a game whose score enters the table: the name field
// (at most ten characters) in its frame, the game's score in another, and
// ACCEPT. Enter in the field or ACCEPT stores the name and the score at the
// rank the play screen kept, and the table follows. An invisible statistics
// panel reads the records when the screen is built and writes the file when
// it is hidden.
#pragma once

#include "toolkit/Sheet.hpp"

#include <string>

class Container;

class _UserFrame : public Sheet {
public:
    static constexpr const char* kName = "_UserFrame";
    static constexpr int kMaxNameLength = 10;

    // Keeps the desktop and registers the screen; builds nothing.
    _UserFrame(ObjectInfo info, Container* desktop);
    ~_UserFrame() override;
    // The widget pointers as at the start of a process; the screen has been
    // destroyed or hidden before.
    static void ResetState();

    void Create() override;
    void OnShow() override;
    void OnHide() override;
    // Deleting the panel writes the high-score file.
    void Destroy() override;

    // The score of record i in decimal; "0" without the record.
    static std::string GetGamerScore(int i);
    // Record i takes the name (the score); nothing without the record.
    static void SetGamerName(int i, const std::string& name);
    static void SetGamerScore(int i, int score);

    // Enter in the name field (the argument is the field); ACCEPT and its
    // Enter twin (the argument is the screen).
    static void OnNameKey(void* edit);
    static void OnAcceptClick(void* screen);
    static void OnAcceptKey(void* screen);
    // A click on the name's frame puts the cursor at the end of the name
    // (the argument is the field).
    static void OnTitleClick(void* edit);

private:
    Container* desktop_;
};

// The frame takes the keyboard focus and is selected; the one that had it
// is deselected. Nothing for null.
void FocusFrame(void* frame);
