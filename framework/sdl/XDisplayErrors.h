// A display that goes away ends the program cleanly. The X library's own handlers call exit, and
// the exit handlers then shut SDL down against the same broken connection, which crashes. These
// write one line on standard error instead and end the process at once with status 1, running
// nothing of SDL or of the X library again: for a failed request (such as drawing into a window
// destroyed from outside) and for a lost connection (the X server gone).
#pragma once

namespace framework::sdl {

// Sets the handlers in the X library that SDL's x11 video driver loaded; nothing without it.
void endOnXDisplayErrors();

}  // namespace framework::sdl
