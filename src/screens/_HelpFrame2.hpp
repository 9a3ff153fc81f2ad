// Help page 2: the page picture with the previous and next buttons.
#pragma once

#include "toolkit/Sheet.hpp"

class Container;

class _HelpFrame2 : public Sheet {
public:
    static constexpr const char* kName = "_HelpFrame2";

    // Keeps the desktop and registers the page; builds nothing.
    _HelpFrame2(ObjectInfo info, Container* desktop);
    ~_HelpFrame2() override;

    void Create() override;
    void OnShow() override;
    void OnHide() override;
    void Destroy() override;

    // The page buttons and their Enter twins; the argument is the page.
    static void OnPrevClick(void* screen);
    static void OnPrevKey(void* screen);
    static void OnNextClick(void* screen);
    static void OnNextKey(void* screen);

private:
    Container* desktop_;
};
