// The toolkit's process-wide state: one record for each group, kept in the
// file of the code that uses it, and the call that puts them all back to
// how a process starts:
//   FrameDispatch.cpp  the focus, hover and pressed frames, the latches, the
//                      pending requests and the tab counter
//   FrameTimers.cpp    every frame timer, the pause and the last clock reading
//   FrameTree.cpp      the tree's root and current node, the live frames
//   FrameHint.cpp      the hint box shown and its owner
//   Sheet.cpp          the screen registry and the current screen's name
//   ListItems.cpp      the lists' shared event table and keyboard flag
//   FontCache.cpp      the loaded fonts
// The registry of containers (Container.cpp) only lists the containers that
// exist: it is empty when they are gone.
#pragma once

// Every record above back to its new-start value; the hint, the timers and
// the fonts are released. The layers above are reset first, so no frame and
// no screen is left.
void ResetToolkit();
