#ifdef VYX_HAVE_SDL

#include "framework/sdl/SdlKeys.h"

#include <gtest/gtest.h>

using framework::sdl::KeyCodes;
using framework::sdl::keyCodesOf;

TEST(SdlKeys, KeyAndCharacterCodesOnAUsLayout) {
  struct Case {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    uint16_t mod;
    KeyCodes codes;
  };
  const Case cases[] = {
      {SDLK_a, SDL_SCANCODE_A, KMOD_NONE, {65, 97}},
      {SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, {65, 65}},
      {SDLK_a, SDL_SCANCODE_A, KMOD_CAPS, {65, 65}},
      {SDLK_a, SDL_SCANCODE_A, KMOD_CAPS | KMOD_RSHIFT, {65, 97}},
      {SDLK_z, SDL_SCANCODE_Z, KMOD_NONE, {90, 122}},
      {SDLK_7, SDL_SCANCODE_7, KMOD_NONE, {55, 55}},
      {SDLK_0, SDL_SCANCODE_0, KMOD_SHIFT, {48, ')'}},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, {13, 13}},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NONE, {13, 13}},
      {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, {8, 8}},
      {SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE, {9, 9}},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, {27, 27}},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_SHIFT, {32, 32}},
      {SDLK_LGUI, SDL_SCANCODE_LGUI, KMOD_NONE, {15, 0}},
      {SDLK_RGUI, SDL_SCANCODE_RGUI, KMOD_NONE, {15, 0}},
      {SDLK_APPLICATION, SDL_SCANCODE_APPLICATION, KMOD_NONE, {302, 0}},
      {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, KMOD_NONE, {192, 96}},
      {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, KMOD_LSHIFT, {192, 126}},
      {SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_NONE, {46, 0}},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, {37, 0}},
      {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, KMOD_RSHIFT, {16, 0}},
      {SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, {112, 0}},
      {SDLK_F24, SDL_SCANCODE_F24, KMOD_NONE, {135, 0}},
      {SDLK_KP_5, SDL_SCANCODE_KP_5, KMOD_NONE, {101, '5'}},
      {SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, KMOD_NONE, {109, '-'}},
      {SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, KMOD_NONE, {111, '/'}},
      {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, KMOD_SHIFT, {186, ':'}},
      {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, KMOD_NONE, {222, '\''}},
      {SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, KMOD_SHIFT, {221, '}'}},
      {SDLK_NUMLOCKCLEAR, SDL_SCANCODE_NUMLOCKCLEAR, KMOD_NONE, {144, 0}},
      {SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP, KMOD_NONE, {0, 0}},
      // A Cyrillic layout: the symbols are not ASCII, the scancodes' US positions decide.
      {0x44F, SDL_SCANCODE_Z, KMOD_NONE, {90, 122}},
      {0x451, SDL_SCANCODE_GRAVE, KMOD_NONE, {192, 96}},
      {0x44E, SDL_SCANCODE_PERIOD, KMOD_SHIFT, {190, '>'}},
      // A symbol of another layout's number row (French '&' on the 1 key).
      {'&', SDL_SCANCODE_1, KMOD_NONE, {49, '1'}},
      // The extra key of ISO keyboards, whatever its symbol.
      {'<', SDL_SCANCODE_NONUSBACKSLASH, KMOD_NONE, {226, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(keyCodesOf(c.sym, c.scancode, c.mod), c.codes)
        << "sym " << c.sym << " scancode " << c.scancode << " mod " << c.mod;
  }
}

#endif
