/*
 * Turns SDL keyboard and text events into the key codes and character codes of the framework's
 * keyboard events. keyCodeOf picks a key code from the SDL symbol first and the scancode second;
 * charCodeOf derives from that code the character a US layout types under Shift and Caps Lock;
 * keyCodesOf joins the two and gives dead keys no character. inputsOf walks one poll's events in
 * order and merges a key-down with the SDL_TEXTINPUT right after it, so the typed text replaces
 * the derived character. Extra code points and lone text become key-downs with key code 0, and
 * other events pass on as OTHER with their index.
 */
#include "framework/sdl/SdlKeys.h"

#include <memory>
#include <unordered_map>

namespace framework::sdl {

namespace {

// Built once on first use. Left and right modifier keys share one code, so Shift is 16 from either
// side.
const std::unordered_map<SDL_Keycode, int32_t>& symbolTable() {
  static const std::unordered_map<SDL_Keycode, int32_t> table = {
      {SDLK_RETURN, 13},     {SDLK_KP_ENTER, 13},      {SDLK_BACKSPACE, 8},      {SDLK_TAB, 9},
      {SDLK_LSHIFT, 16},     {SDLK_RSHIFT, 16},        {SDLK_LCTRL, 17},         {SDLK_RCTRL, 17},
      {SDLK_LALT, 18},       {SDLK_RALT, 18},          {SDLK_PAUSE, 19},         {SDLK_CAPSLOCK, 20},
      {SDLK_ESCAPE, 27},     {SDLK_SPACE, 32},         {SDLK_PAGEUP, 33},        {SDLK_PAGEDOWN, 34},
      {SDLK_END, 35},        {SDLK_HOME, 36},          {SDLK_LEFT, 37},          {SDLK_UP, 38},
      {SDLK_RIGHT, 39},      {SDLK_DOWN, 40},          {SDLK_INSERT, 45},        {SDLK_DELETE, 46},
      {SDLK_LGUI, 15},       {SDLK_RGUI, 15},          {SDLK_APPLICATION, 302},  {SDLK_KP_0, 96},
      {SDLK_KP_1, 97},       {SDLK_KP_2, 98},          {SDLK_KP_3, 99},          {SDLK_KP_4, 100},
      {SDLK_KP_5, 101},      {SDLK_KP_6, 102},         {SDLK_KP_7, 103},         {SDLK_KP_8, 104},
      {SDLK_KP_9, 105},      {SDLK_KP_MULTIPLY, 106},  {SDLK_KP_PLUS, 107},      {SDLK_KP_MINUS, 109},
      {SDLK_KP_PERIOD, 110}, {SDLK_KP_DIVIDE, 111},    {SDLK_NUMLOCKCLEAR, 144}, {SDLK_SCROLLLOCK, 145},
      {SDLK_SEMICOLON, 186}, {SDLK_EQUALS, 187},       {SDLK_COMMA, 188},        {SDLK_MINUS, 189},
      {SDLK_PERIOD, 190},    {SDLK_SLASH, 191},        {SDLK_BACKQUOTE, 192},    {SDLK_LEFTBRACKET, 219},
      {SDLK_BACKSLASH, 220}, {SDLK_RIGHTBRACKET, 221}, {SDLK_QUOTE, 222},
  };
  return table;
}

// The US position of a scancode, for symbols outside the table.
const std::unordered_map<int32_t, int32_t>& scancodeTable() {
  // SDL numbers its digit scancodes 1 to 9 and then 0, so the range test in keyCodeOf leaves 0 out
  // and it is listed here.
  static const std::unordered_map<int32_t, int32_t> table = {
      {SDL_SCANCODE_0, 48},
      {SDL_SCANCODE_SEMICOLON, 186},
      {SDL_SCANCODE_EQUALS, 187},
      {SDL_SCANCODE_COMMA, 188},
      {SDL_SCANCODE_MINUS, 189},
      {SDL_SCANCODE_PERIOD, 190},
      {SDL_SCANCODE_SLASH, 191},
      {SDL_SCANCODE_GRAVE, 192},
      {SDL_SCANCODE_LEFTBRACKET, 219},
      {SDL_SCANCODE_BACKSLASH, 220},
      {SDL_SCANCODE_RIGHTBRACKET, 221},
      {SDL_SCANCODE_APOSTROPHE, 222},
      {SDL_SCANCODE_NONUSBACKSLASH, 226},
  };
  return table;
}

// The characters of the punctuation keys on a US layout: key code, plain, shifted.
struct Punctuation {
  int32_t keyCode;
  char plain, shifted;
};
// These key codes match the punctuation entries of both tables, so every key mapped there finds
// its characters here.
constexpr Punctuation PUNCTUATION[] = {{186, ';', ':'},  {187, '=', '+'}, {188, ',', '<'}, {189, '-', '_'},
                                       {190, '.', '>'},  {191, '/', '?'}, {192, '`', '~'}, {219, '[', '{'},
                                       {220, '\\', '|'}, {221, ']', '}'}, {222, '\'', '"'}};
// Indexed by the digit: key code 50 ('2') with Shift gives index 2, '@'.
constexpr char SHIFTED_DIGITS[] = ")!@#$%^&*(";
constexpr char KEYPAD_OPERATORS[] = {'*', '+', 0, '-', '.', '/'};  // 106 to 111; 108 has none

// The code points of a UTF-8 text.
std::vector<int32_t> codePoints(const char* utf8) {
  // Native-endian UTF-32 lets each Uint32 be read as one code point. The length plus one converts
  // the terminator too, so a zero word ends the loop. A failed conversion gives null and an empty
  // result.
  constexpr const char* UTF32 = SDL_BYTEORDER == SDL_LIL_ENDIAN ? "UTF-32LE" : "UTF-32BE";
  std::vector<int32_t> points;
  std::unique_ptr<Uint32, decltype(&SDL_free)> utf32(
      reinterpret_cast<Uint32*>(SDL_iconv_string(UTF32, "UTF-8", utf8, SDL_strlen(utf8) + 1)), SDL_free);
  for (const Uint32* p = utf32.get(); p && *p; ++p) {
    if (*p <= 0x10FFFF) points.push_back(static_cast<int32_t>(*p));
  }
  return points;
}

// Shift, Ctrl, Alt, the GUI keys, AltGr and the locks type nothing themselves: text right after
// one (a shifted letter sent as text alone) is not theirs.
bool isModifier(SDL_Scancode scancode) {
  return (scancode >= SDL_SCANCODE_LCTRL && scancode <= SDL_SCANCODE_RGUI) || scancode == SDL_SCANCODE_MODE ||
         scancode == SDL_SCANCODE_CAPSLOCK || scancode == SDL_SCANCODE_NUMLOCKCLEAR ||
         scancode == SDL_SCANCODE_SCROLLLOCK;
}

// Lets a layout that puts a letter or digit at the US grave position keep that key for typing.
bool isLetterOrDigit(SDL_Keycode sym) { return (sym >= SDLK_a && sym <= SDLK_z) || (sym >= SDLK_0 && sym <= SDLK_9); }

// On X11 SDL gives a key whose symbol it cannot name the symbol of no scancode. At a place that
// types a character on a US layout that is a dead key (the French circumflex, the German acute): it
// types nothing itself, the key after it brings the composed text.
bool isDeadKey(SDL_Keycode sym, SDL_Scancode scancode) {
  const bool typesOnAUsLayout = (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_0) ||
                                (scancode >= SDL_SCANCODE_MINUS && scancode <= SDL_SCANCODE_SLASH) ||
                                scancode == SDL_SCANCODE_NONUSBACKSLASH;
  // The mask with no scancode bits is the symbol SDL gives when it can name none.
  return typesOnAUsLayout && sym == SDLK_SCANCODE_MASK;
}

}  // namespace

// The key at the US grave position. keyCodeOf gives it 192, and inputsOf drops the text it types.
bool isConsoleKey(SDL_Keycode sym, SDL_Scancode scancode) {
  return scancode == SDL_SCANCODE_GRAVE && !isLetterOrDigit(sym);
}

// The symbol ranges come first, so the layout's own letter wins: on AZERTY the key at the US Q
// position gives 65. F5 gives 116 (SDLK_F5 − SDLK_F1 + 112). The result is 0 when nothing matches.
int32_t keyCodeOf(SDL_Keycode sym, SDL_Scancode scancode) {
  if (sym >= SDLK_a && sym <= SDLK_z) return sym - SDLK_a + 65;
  if (sym >= SDLK_0 && sym <= SDLK_9) return sym - SDLK_0 + 48;
  if (scancode == SDL_SCANCODE_NONUSBACKSLASH) return 226;
  if (isConsoleKey(sym, scancode)) return 192;
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return sym - SDLK_F1 + 112;
  if (sym >= SDLK_F13 && sym <= SDLK_F24) return sym - SDLK_F13 + 124;
  const auto& symbols = symbolTable();
  if (auto found = symbols.find(sym); found != symbols.end()) return found->second;
  // Reached for symbols outside ASCII, such as a layout's accented letter, which take the code of
  // the US key at that place.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return scancode - SDL_SCANCODE_A + 65;
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return scancode - SDL_SCANCODE_1 + 49;
  const auto& scancodes = scancodeTable();
  if (auto found = scancodes.find(scancode); found != scancodes.end()) return found->second;
  return 0;
}

// For letters, Shift and Caps Lock cancel out: key 65 with Caps alone gives 65 ('A'), and with
// both it gives 97 ('a'). Keypad digits ignore every modifier.
int32_t charCodeOf(int32_t keyCode, uint16_t modifiers) {
  bool shift = (modifiers & KMOD_SHIFT) != 0;
  bool caps = (modifiers & KMOD_CAPS) != 0;
  if (keyCode >= 65 && keyCode <= 90) return shift != caps ? keyCode : keyCode + 32;
  if (keyCode >= 48 && keyCode <= 57) return shift ? SHIFTED_DIGITS[keyCode - 48] : keyCode;
  if (keyCode >= 96 && keyCode <= 105) return keyCode - 96 + '0';
  if (keyCode >= 106 && keyCode <= 111) return KEYPAD_OPERATORS[keyCode - 106];
  for (const Punctuation& p : PUNCTUATION) {
    if (p.keyCode == keyCode) return shift ? p.shifted : p.plain;
  }
  switch (keyCode) {
    case 8:
    case 9:
    case 13:
    case 27:
    case 32:
      return keyCode;
    default:
      return 0;
  }
}

KeyCodes keyCodesOf(SDL_Keycode sym, SDL_Scancode scancode, uint16_t modifiers) {
  int32_t keyCode = keyCodeOf(sym, scancode);
  // A dead key types nothing itself; the next key brings the composed text. The console key is
  // excluded so that it keeps its character.
  if (isDeadKey(sym, scancode) && !isConsoleKey(sym, scancode)) return {keyCode, 0};
  return {keyCode, charCodeOf(keyCode, modifiers)};
}

std::vector<Input> inputsOf(std::span<const SDL_Event> events) {
  std::vector<Input> inputs;
  for (size_t i = 0; i < events.size(); ++i) {
    const SDL_Event& event = events[i];
    switch (event.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const SDL_Keysym& key = event.key.keysym;
        Input input{event.type == SDL_KEYDOWN ? Input::KEY_DOWN : Input::KEY_UP,
                    keyCodesOf(key.sym, key.scancode, key.mod), i};
        // A modifier's key-down is excluded because text right after it, such as a shifted letter,
        // belongs to the letter's key.
        const bool textFollows = event.type == SDL_KEYDOWN && !isModifier(key.scancode) && i + 1 < events.size() &&
                                 events[i + 1].type == SDL_TEXTINPUT;
        if (!textFollows) {
          inputs.push_back(input);
          break;
        }
        // Consumes the text event. The key input keeps the key event's index, while extra code
        // points take the text event's index.
        ++i;
        std::vector<int32_t> text = codePoints(events[i].text.text);
        // The console key keeps the US character derived from code 192 ('`' or '~'), not what the
        // layout typed.
        if (isConsoleKey(key.sym, key.scancode)) text.clear();
        if (!text.empty()) input.codes.charCode = text.front();
        inputs.push_back(input);
        // Composed text of two code points gives the key input with the first one, plus one
        // key-down of code 0 for the second.
        for (size_t c = 1; c < text.size(); ++c) inputs.push_back({Input::KEY_DOWN, {0, text[c]}, i});
        break;
      }
      case SDL_TEXTINPUT:
        // Text without a merging key-down before it gives one key-down of code 0 for each code
        // point.
        for (int32_t c : codePoints(event.text.text)) inputs.push_back({Input::KEY_DOWN, {0, c}, i});
        break;
      default:
        inputs.push_back({Input::OTHER, {0, 0}, i});
        break;
    }
  }
  return inputs;
}

}  // namespace framework::sdl
