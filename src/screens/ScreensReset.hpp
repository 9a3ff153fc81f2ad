// The menu screens' process-wide state: each screen keeps its widget
// pointers, and the values it holds while shown, in one record in its own
// file (the help pages keep theirs in the page object), and the call that
// puts them all back to how a process starts.
#pragma once

// Every screen's record back to its new-start value. The screens have been
// destroyed (or hidden) before, so no widget is left behind.
void ResetScreens();
