// The one call that puts the whole process back to the state of a new start.
//
// Each layer keeps its process-wide state in a few records (listed in the
// layer's own reset file: shell/ShellReset.hpp, toolkit/ToolkitReset.hpp,
// game/GameReset.hpp, screens/ScreensReset.hpp) and offers one call that
// resets them all. ResetProcess takes down what the program made, as at its
// end, and then runs the layers' resets from the top down, so that no record
// is reset while something above still uses it. The services the tests
// install in the platform layer (clock, message sink, sound, cursor, links)
// are theirs and stay as they are.
//
// The end of the process may come while the program is up (an error that
// ends it with -1 skips Shutdown; a lost display server exits at once), so
// no record is ever destroyed whose objects reach other state or the system
// as they go (widgets, surfaces, pictures, fonts, players, devices, the
// display, the window): the end of the process leaves them as they are, and
// no destructor runs after what it would reach (the registries, the tree,
// the display server) is gone.
#pragma once

void ResetProcess();
