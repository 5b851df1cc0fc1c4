// SDL keys in the browser's numbering, without a display: the key code from the key symbol (letters,
// digits and the named keys), or from the scancode's US position when the symbol is not one of
// those (a Cyrillic layout's letters, so Z is 90 on any layout); the character code from that key
// code with Shift and Caps Lock as on a US layout (0 for keys without a character, Delete too).
#pragma once

#include <SDL.h>

#include <cstdint>

namespace framework::sdl {

struct KeyCodes {
  int32_t keyCode;
  int32_t charCode;
  bool operator==(const KeyCodes&) const = default;
};

int32_t keyCodeOf(SDL_Keycode sym, SDL_Scancode scancode);
int32_t charCodeOf(int32_t keyCode, uint16_t modifiers);
KeyCodes keyCodesOf(SDL_Keycode sym, SDL_Scancode scancode, uint16_t modifiers);

}  // namespace framework::sdl
