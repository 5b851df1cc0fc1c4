/*
 * Checks, only in builds with SDL, how SDL key events become the stage's key codes. keyCodesOf
 * maps one key's symbol, scancode and modifiers to a key code and a character code. inputsOf turns
 * a whole poll of events into Inputs and gives each text-input event to the key-down right before
 * it. Each Input records its kind, its codes and the index in the poll of the event it came from,
 * so a test can tell which event produced it. The key left of 1 is checked on many layouts,
 * because it opens the console unless it types a letter or a digit.
 */
#ifdef VYX_HAVE_SDL

#include "framework/sdl/SdlKeys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

using framework::sdl::Input;
using framework::sdl::inputsOf;
using framework::sdl::KeyCodes;
using framework::sdl::keyCodesOf;

// Each case is one key's symbol, scancode and modifiers with the expected pair. keyCode is the
// key's place: 65 for A, with or without Shift. charCode is what the key types on a US layout: 97,
// then 65 with Shift or Caps Lock, and 97 again with both, because the two cancel. Keys that type
// nothing, such as the GUI keys, Delete, the arrows and the F keys, have charCode 0.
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
    // The message names the raw inputs, since a failing KeyCodes pair alone would not show which
    // case it came from.
    EXPECT_EQ(keyCodesOf(c.sym, c.scancode, c.mod), c.codes)
        << "sym " << c.sym << " scancode " << c.scancode << " mod " << c.mod;
  }
}

namespace framework::sdl {
// Google Test finds this printer by argument-dependent lookup, so it must sit in Input's
// namespace. With it, a failed comparison of Input vectors prints the kind, both codes and the
// event index.
void PrintTo(const Input& input, std::ostream* out) {
  *out << "{" << input.kind << ", {" << input.codes.keyCode << ", " << input.codes.charCode << "}, " << input.event
       << "}";
}
}  // namespace framework::sdl

namespace {

// Starts from a zeroed SDL_Event, so every field not set here, such as the window, repeat flag and
// timestamp, is 0.
SDL_Event key(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = scancode;
  e.key.keysym.mod = mod;
  return e;
}
SDL_Event down(SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod = KMOD_NONE) {
  return key(SDL_KEYDOWN, sym, scancode, mod);
}
SDL_Event up(SDL_Keycode sym, SDL_Scancode scancode) { return key(SDL_KEYUP, sym, scancode); }
SDL_Event text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // The event starts zeroed and at most size − 1 bytes are copied, so the last byte stays 0 and
  // the text is always terminated; longer input is cut off.
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  return e;
}
// An event that carries only its type, used to check that events other than keys pass through as
// OTHER and keep their places.
SDL_Event other(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// Short aliases that keep the expected Input lists in the cases readable.
constexpr Input::Kind DOWN = Input::KEY_DOWN;
constexpr Input::Kind UP = Input::KEY_UP;
constexpr Input::Kind OTHER = Input::OTHER;

}  // namespace

// One poll's events in, the stage's key events out: text belongs to the key-down right before it.
TEST(SdlKeys, TypedTextGivesTheKeyDownItsCharacter) {
  struct Case {
    const char* what;
    std::vector<SDL_Event> poll;
    // What inputsOf must return. Take a key-down at index 0 and its text at 1: the merged key-down
    // keeps index 0, and a key-up after them gets index 2.
    std::vector<Input> inputs;
  };
  // Text that directly follows a key-down replaces that key-down's character code but keeps its
  // key code, as with Z's 90 and the typed letter. Text with no such key-down becomes a key-down
  // with key code 0. Each extra character of one text event becomes its own key-down carrying the
  // text event's index. Empty text yields nothing. A grave-key key-down keeps the console codes
  // whatever text follows, and that text is consumed.
  const Case cases[] = {
      {"a US letter: the text agrees with the table", {down(SDLK_a, SDL_SCANCODE_A), text("a")}, {{DOWN, {65, 97}, 0}}},
      {"a Russian letter by its key: Z's place, the layout's character",
       {down(0x44F, SDL_SCANCODE_Z), text("\u044F"), up(0x44F, SDL_SCANCODE_Z)},
       {{DOWN, {90, 0x44F}, 0}, {UP, {90, 122}, 2}}},
      {"Shift on a French layout's 1 key", {down('&', SDL_SCANCODE_1, KMOD_LSHIFT), text("1")}, {{DOWN, {49, '1'}, 0}}},
      {"text without a key-down of its own (xdotool type, an input method)",
       {text("\u0416"), other(SDL_MOUSEMOTION), text("\U0001F600")},
       {{DOWN, {0, 0x416}, 0}, {OTHER, {0, 0}, 1}, {DOWN, {0, 0x1F600}, 2}}},
      {"several characters: the first is the key's, the rest come alone",
       {down(SDLK_e, SDL_SCANCODE_E), text("\u00E9\u0301x")},
       {{DOWN, {69, 0xE9}, 0}, {DOWN, {0, 0x301}, 1}, {DOWN, {0, 'x'}, 1}}},
      {"keys without text keep the US table: Enter, Backspace, the keypad, Delete",
       {down(SDLK_RETURN, SDL_SCANCODE_RETURN), down(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE),
        down(SDLK_KP_5, SDL_SCANCODE_KP_5), down(SDLK_DELETE, SDL_SCANCODE_DELETE)},
       {{DOWN, {13, 13}, 0}, {DOWN, {8, 8}, 1}, {DOWN, {101, '5'}, 2}, {DOWN, {46, 0}, 3}}},
      {"Ctrl with a letter makes no text", {down(SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL)}, {{DOWN, {67, 99}, 0}}},
      {"a dead key types nothing itself; the letter after it brings the composed text (French ^ e, on X11)",
       {down(SDLK_SCANCODE_MASK, SDL_SCANCODE_LEFTBRACKET), up(SDLK_SCANCODE_MASK, SDL_SCANCODE_LEFTBRACKET),
        down(SDLK_e, SDL_SCANCODE_E), text("\u00EA")},
       {{DOWN, {219, 0}, 0}, {UP, {219, 0}, 1}, {DOWN, {69, 0xEA}, 2}}},
      {"the grave accent's key is the console's on every layout",
       {down(0x451, SDL_SCANCODE_GRAVE), text("\u0451"), down(0x401, SDL_SCANCODE_GRAVE, KMOD_LSHIFT), text("\u0401")},
       {{DOWN, {192, 96}, 0}, {DOWN, {192, 126}, 2}}},
      {"a grave accent typed where the layout lacks the key is text like any other", {text("`")}, {{DOWN, {0, 96}, 0}}},
      {"a grave accent typed by another key is the console's by its text (AltGr+7 on a Hungarian layout)",
       {down(SDLK_7, SDL_SCANCODE_7, KMOD_RALT), text("`")},
       {{DOWN, {55, 96}, 0}}},
      {"text after a key-up or another event is not the key's",
       {down(SDLK_a, SDL_SCANCODE_A), up(SDLK_a, SDL_SCANCODE_A), text("b"), down(SDLK_c, SDL_SCANCODE_C),
        other(SDL_MOUSEBUTTONDOWN), text("d")},
       {{DOWN, {65, 97}, 0},
        {UP, {65, 97}, 1},
        {DOWN, {0, 'b'}, 2},
        {DOWN, {67, 99}, 3},
        {OTHER, {0, 0}, 4},
        {DOWN, {0, 'd'}, 5}}},
      {"text right after Shift going down is not Shift's",
       {down(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT), text("\u0416")},
       {{DOWN, {16, 0}, 0}, {DOWN, {0, 0x416}, 1}}},
      {"a repeat of a key gives its text again",
       {down(0x44F, SDL_SCANCODE_Z), text("\u044F"), down(0x44F, SDL_SCANCODE_Z), text("\u044F")},
       {{DOWN, {90, 0x44F}, 0}, {DOWN, {90, 0x44F}, 2}}},
      {"a key-down last in the poll, and an empty one",
       {text(""), down(SDLK_z, SDL_SCANCODE_Z)},
       {{DOWN, {90, 122}, 1}}},
      {"other events keep their places", {other(SDL_QUIT)}, {{OTHER, {0, 0}, 0}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(inputsOf(c.poll), c.inputs) << c.what;
  }
}

// The key left of 1 as SDL gives it in a window on each layout (setxkbmap): its symbol and its text,
// alone and with Shift ("" where a dead key types nothing yet). Whatever it types it is the
// console's key, unless it types a letter or a digit.
TEST(SdlKeys, TheKeyLeftOfOneOpensTheConsoleUnlessItTypesALetterOrADigit) {
  constexpr SDL_Keycode DEAD = SDLK_SCANCODE_MASK;  // SDL's symbol for a dead key
  // The grave key's codes on a US layout, unshifted and shifted. Every layout here must give them
  // except the Hungarian one, whose symbol is the digit 0: it keeps key code 48 and takes its
  // character from the text.
  constexpr KeyCodes CONSOLE{192, 96}, TILDE{192, 126};
  struct Case {
    const char* layout;
    SDL_Keycode sym;
    const char* plain;
    const char* shifted;
    KeyCodes down, shiftedDown;
  };
  const Case cases[] = {
      {"us", SDLK_BACKQUOTE, "`", "~", CONSOLE, TILDE},  {"gb", SDLK_BACKQUOTE, "`", "\u00AC", CONSOLE, TILDE},
      {"ru", 0x451, "\u0451", "\u0401", CONSOLE, TILDE}, {"ua", SDLK_QUOTE, "'", "\u02BC", CONSOLE, TILDE},
      {"de", DEAD, "", "\u00B0", CONSOLE, TILDE},        {"fr", 0xB2, "\u00B2", "~", CONSOLE, TILDE},
      {"es", 0xBA, "\u00BA", "\u00AA", CONSOLE, TILDE},  {"it", SDLK_BACKSLASH, "\\", "|", CONSOLE, TILDE},
      {"pt", SDLK_BACKSLASH, "\\", "|", CONSOLE, TILDE}, {"br", SDLK_QUOTE, "'", "\"", CONSOLE, TILDE},
      {"cz", SDLK_SEMICOLON, ";", "", CONSOLE, TILDE},   {"se", 0xA7, "\u00A7", "\u00BD", CONSOLE, TILDE},
      {"pl", SDLK_BACKQUOTE, "`", "~", CONSOLE, TILDE},  {"hu", SDLK_0, "0", "\u00A7", {48, '0'}, {48, 0xA7}},
  };
  for (const Case& c : cases) {
    // Each layout's key is pressed twice, plain and with Shift. An empty typed string puts no text
    // event in the poll.
    for (bool shift : {false, true}) {
      const char* typed = shift ? c.shifted : c.plain;
      std::vector<SDL_Event> poll{down(c.sym, SDL_SCANCODE_GRAVE, shift ? KMOD_LSHIFT : KMOD_NONE)};
      if (*typed) poll.push_back(text(typed));
      poll.push_back(up(c.sym, SDL_SCANCODE_GRAVE));
      const std::vector<Input> inputs = inputsOf(poll);
      const KeyCodes want = shift ? c.shiftedDown : c.down;
      // Exactly two inputs: the text must merge into the key-down and never add a third input.
      ASSERT_EQ(inputs.size(), 2u) << c.layout;
      EXPECT_EQ(inputs[0], (Input{DOWN, want, 0})) << c.layout << (shift ? " with Shift" : "");
      EXPECT_EQ(inputs[1].kind, UP) << c.layout;
      // The key-up must carry the key-down's key code, whether console or digit; its character
      // code is not checked.
      EXPECT_EQ(inputs[1].codes.keyCode, want.keyCode) << c.layout << ": the key-up";
    }
  }
}

#endif
