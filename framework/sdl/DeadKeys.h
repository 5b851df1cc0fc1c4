// What the console's key leaves behind. On a German layout the key left of 1 is the dead
// circumflex: opening the console with it must not leave the circumflex pending, to be composed
// with the first letter typed there (a-b typed as "âb" or, for ß, nothing).
#pragma once

namespace framework::sdl {

// Clears what the input method holds of a composition: on X11 the input context forgets a dead
// key; an input method over D-Bus, or the compositor's text input, starts afresh. Typed text goes
// on arriving. (On Wayland SDL composes dead keys itself: DeadKeys.cpp keeps the console's key out
// of that composition.)
void clearPendingDeadKey();

}  // namespace framework::sdl
