// The quit request: any part of the program asks the main loop to end, with
// an exit code; the loop takes the request when no window message is waiting.
#pragma once

void PostQuitMessage(int exitCode);
// True (and the code) once a quit was posted; the request is taken.
bool TakeQuitMessage(int& exitCode);
// Forgets a posted quit that was not taken.
void ClearQuitMessage();
