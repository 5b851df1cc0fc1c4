#include "framework/sdl/DeadKeys.h"

#include <SDL.h>

namespace framework::sdl {

void clearPendingDeadKey() {
  if (!SDL_IsTextInputActive()) return;
  SDL_StopTextInput();
  SDL_StartTextInput();
}

}  // namespace framework::sdl

// SDL's Wayland keyboard composes dead keys with libxkbcommon: for a key pressed it asks the key's
// symbols of the library, then feeds the symbol to its compose state. While a dead key composes,
// SDL sends no key-down, so the console's key would neither open the console nor leave the
// composition. These two take SDL's calls of the library before the library itself: the console's
// key (isConsoleKey of SdlKeys.h, judged by its first symbol as SDL names it) is not fed; a
// composition pending from another dead key is dropped instead. Where SDL loads the library at
// run time on its own, they are never called and nothing changes.
#if __has_include(<xkbcommon/xkbcommon-compose.h>)
#include <dlfcn.h>
#include <xkbcommon/xkbcommon-compose.h>

#include "framework/sdl/SdlKeys.h"

namespace {

constexpr xkb_keycode_t KEY_LEFT_OF_1 = 49;  // the evdev key KEY_GRAVE, as Wayland numbers keys

// Whether the key of the last symbols asked for is the console's.
bool consoleKey = false;

template <class Function>
Function library(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int xkb_state_key_get_syms(struct xkb_state* state, xkb_keycode_t key, const xkb_keysym_t** syms) {
  static const auto getSyms = library<decltype(&xkb_state_key_get_syms)>("xkb_state_key_get_syms");
  static const auto keymapOf = library<decltype(&xkb_state_get_keymap)>("xkb_state_get_keymap");
  static const auto layoutOf = library<decltype(&xkb_state_key_get_layout)>("xkb_state_key_get_layout");
  static const auto symsAtLevel =
      library<decltype(&xkb_keymap_key_get_syms_by_level)>("xkb_keymap_key_get_syms_by_level");
  static const auto unicodeOf = library<decltype(&xkb_keysym_to_utf32)>("xkb_keysym_to_utf32");
  consoleKey = false;
  if (key == KEY_LEFT_OF_1 && keymapOf && layoutOf && symsAtLevel && unicodeOf) {
    // SDL's symbol for the key is the Unicode character of its first symbol (none for a dead key).
    const xkb_keysym_t* first = nullptr;
    consoleKey = symsAtLevel(keymapOf(state), key, layoutOf(state, key), 0, &first) > 0 && first &&
                 framework::sdl::isConsoleKey(static_cast<SDL_Keycode>(unicodeOf(first[0])), SDL_SCANCODE_GRAVE);
  }
  if (!getSyms) {
    *syms = nullptr;
    return 0;
  }
  return getSyms(state, key, syms);
}

extern "C" enum xkb_compose_feed_result xkb_compose_state_feed(struct xkb_compose_state* state, xkb_keysym_t sym) {
  static const auto feed = library<decltype(&xkb_compose_state_feed)>("xkb_compose_state_feed");
  static const auto reset = library<decltype(&xkb_compose_state_reset)>("xkb_compose_state_reset");
  if (consoleKey) {
    if (reset) reset(state);
    return XKB_COMPOSE_FEED_IGNORED;
  }
  return feed ? feed(state, sym) : XKB_COMPOSE_FEED_IGNORED;
}
#endif
