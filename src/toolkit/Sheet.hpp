// The base of every screen, and the registry that shows and hides screens
// by name. A screen builds its widgets in Create and deletes them in
// Destroy; Destroy must do nothing on a screen whose widgets are gone.
#pragma once

#include "shell/Object.hpp"

#include <map>
#include <string>

class Sheet : public Object {
public:
    explicit Sheet(ObjectInfo info);
    // Empties the whole registry, running Destroy of every screen in it.
    ~Sheet() override;

    // In Sheet all five do nothing.
    virtual void Create();
    // Called by Show; the screens run Create.
    virtual void OnShow();
    // Called by Hide; the screens run Destroy.
    virtual void OnHide();
    // Never called.
    virtual void Unused();
    virtual void Destroy();

    // Enters the screen under the name (after any of the same name); nothing
    // for a null screen.
    static void Register(const std::string& name, Sheet* sheet);
    // The first screen registered under exactly that name; null when none.
    static Sheet* Find(const std::string& name);
    // Takes out the first entry of the name and runs its Destroy; an error
    // raised there ends the operation quietly.
    static void Unregister(const std::string& name);
    // Takes out the entries one by one, running each Destroy; an error
    // raised there ends the operation quietly, leaving the rest.
    static void DestroyAll();

    // The name becomes current, the timers run again, focus-first is
    // requested, the screen's OnShow runs, then focus, hover and pressed
    // frames are cleared and a new hit test is requested. An unknown name
    // is reported (below) and brings back the current screen when it was
    // hidden, so that a screen still answers.
    void Show(const std::string& name);
    // Show without changing the current name.
    static void ShowFrame(const std::string& name);
    // Focus, hover and pressed frames cleared, a new hit test requested,
    // every timer deleted, then the screen's OnHide. The current name stays.
    // An unknown name is reported and changes nothing.
    void Hide(const std::string& name);
    static void HideFrame(const std::string& name);
    static void HideCurrent();
    static std::string GetCurrentName();
    // No screen registered and no current name, as at the start of a process
    // (every screen is gone by then).
    static void ResetSheetState();

    // A screen change to a name that is not registered (an empty name
    // means none and is not reported) is a programming error: the handler
    // hears of it. The default says so on standard error; tests install
    // one that fails. Null restores the default.
    using UnknownNameHandler = void (*)(const std::string& name);
    static void SetUnknownNameHandler(UnknownNameHandler handler);

private:
    static void ShowScreen(const std::string& name, bool makeCurrent);
    static void HideScreen(const std::string& name);
};
