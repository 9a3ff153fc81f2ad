// The shell's reset.
#include "shell/ShellReset.hpp"

#include "shell/DirectDraw.hpp"
#include "shell/DirectDrawSurface.hpp"
#include "shell/DirectInput.hpp"
#include "shell/DirectMedia.hpp"
#include "shell/Exception.hpp"
#include "shell/Object.hpp"
#include "shell/QuitMessage.hpp"
#include "shell/Resource.hpp"
#include "shell/Settings.hpp"
#include "shell/XMLFile.hpp"
#include "shell/XMLText.hpp"

// Runs each group's own reset in a fixed order and gives no result to check: what uses the display
// and the devices goes before them, and the error records go last, so errors queued by an earlier
// step are cleared as well.
void ResetShell()
{
    // The pictures and the players before the display and the devices.
    Resource::ReleaseAll();
    DirectMedia::ResetSoundState();
    DirectInput::ResetInputState();
    DirectDraw::ResetDisplayState();
    DirectDrawSurface::ResetDrawFlags();
    ResetXMLText();
    XMLFile::ResetStore();
    Object::ForgetUnsavedSections();
    Object::ForgetRoots();
    ResetSettings();
    ClearQuitMessage();
    Exception::ClearErrors();
}
