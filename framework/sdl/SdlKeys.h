// SDL keys in the browser's numbering, without a display: the key code from the key symbol (letters,
// digits and the named keys), or from the scancode's US position when the symbol is not one of
// those (a Cyrillic layout's letters, so Z is 90 on any layout); the character code from that key
// code with Shift and Caps Lock as on a US layout (0 for keys without a character, Delete too, and
// for a dead key, whose symbol SDL cannot name: the key after it brings the composed text).
// The key left of 1 (the grave accent's on a US layout) is the console's key, 192, down and up,
// whatever its symbol, unless that symbol is a letter or a digit (a-z, 0-9: the Hungarian 0).
// The text the player types follows the layout: inputsOf merges each text event into the key-down
// it belongs to.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace framework::sdl {

struct KeyCodes {
  int32_t keyCode;
  int32_t charCode;
  bool operator==(const KeyCodes&) const = default;
};

// The key left of 1 is the console's, 192 whatever it types, unless it types a letter or a digit.
bool isConsoleKey(SDL_Keycode sym, SDL_Scancode scancode);
int32_t keyCodeOf(SDL_Keycode sym, SDL_Scancode scancode);
int32_t charCodeOf(int32_t keyCode, uint16_t modifiers);
KeyCodes keyCodesOf(SDL_Keycode sym, SDL_Scancode scancode, uint16_t modifiers);

// A keyboard event for the stage, or the place of any other event in its poll.
struct Input {
  enum Kind { KEY_DOWN, KEY_UP, OTHER };
  Kind kind;
  KeyCodes codes;
  size_t event;  // index in the poll of the event it comes from
  bool operator==(const Input&) const = default;
};

// The events of one poll, in order. Key codes come from keyCodesOf. A text event right after a
// key-down (but not of a modifier or lock key) gives that key-down its first character as the
// character code. The key left of 1 opens the console on every layout where its symbol is neither
// a letter nor a digit (a-z, 0-9), whatever it types there (ё, ', \, ;, a dead key): its text is
// dropped and it keeps the grave accent's character, 96, or 126 with Shift. Where its symbol is a
// letter or a digit (the Hungarian 0) it types its text like any other key, and the grave accent
// typed by another key opens the console by its text. Any other character of a text event becomes
// a key-down with key code 0. A key-down without text keeps the US-layout character (none for a
// dead key). Characters are Unicode code points, also beyond 16 bits.
std::vector<Input> inputsOf(std::span<const SDL_Event> events);

}  // namespace framework::sdl
