// A display that goes away ends the program cleanly. The X library's own handlers call exit, and
// the exit handlers then shut SDL down against the same broken connection, which crashes. These
// write one line on standard error instead and end the process at once with status 1, running
// nothing of SDL or of the X library again: for a failed request (such as drawing into a window
// destroyed from outside) and for a lost connection (the X server gone). A Wayland compositor
// that goes away reaches the program as SDL's quit event instead: endIfWaylandLost tells it apart
// from the player's quit and ends the same way.
//
// Once the quit has begun, an error about the program's own window is no failure: SDL wakes its
// event wait with a message sent to the window over a second connection, and the server may take
// that message after the window's destruction on the first. The error comes back when SDL closes
// that connection, the last X call of its shutdown; it is ignored until that shutdown has ended.
#pragma once

#include <SDL.h>

namespace framework::sdl {

// Loads the X library and sets its handlers; nothing where the library is missing. Called before
// SDL starts its video: the x11 driver uses the same copy of the library, keeps the handler it
// finds beneath its own and puts it back when its video shuts down, so these stay in force until
// SDL's last X call.
void endOnXDisplayErrors();

// The quit has begun: from now on, until endQuit, an error about this window (on X11) is ignored.
void beginQuit(SDL_Window* window);

// Where the window's Wayland connection has failed (the compositor gone), writes one line on
// standard error and ends the process with status 1; returns otherwise (a quit by the player, or
// another video driver).
void endIfWaylandLost(SDL_Window* window);

// The quit's teardown has ended (SDL has shut down): X may give a window opened later the same id,
// so errors about it are failures again.
void endQuit();

}  // namespace framework::sdl
