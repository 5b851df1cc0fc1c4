/*
 * Runs a one-line text prompt: a title row and a value row on a default text map, key-downs for
 * deleting and confirming, key-presses for typing. enteredValue holds UTF-16, and every change
 * ends with updateValue rewriting the value row.
 */
#include "vyx/ui/ValueInputScene.h"

#include "vyx/VYX.h"
#include "vyx/input/Key.h"

namespace vyx::ui {

namespace {
std::optional<std::u16string> textArg(const SceneArgs& args, size_t position) {
  if (position >= args.size()) return std::nullopt;
  // A plain text or an optional text is accepted; any other type, or a missing position, gives
  // none.
  if (const auto* text = std::any_cast<std::u16string>(&args[position])) return *text;
  if (const auto* text = std::any_cast<std::optional<std::u16string>>(&args[position])) return *text;
  return std::nullopt;
}

// Centred on the row; a text too wide to centre starts in column 0 and is cut at the right edge.
void showCentred(text::Textmap& map, int32_t row, const std::u16string& line) {
  // A line up to hTiles + 1 units long is centred; a longer one starts at column 0.
  if (static_cast<int64_t>(line.size()) > int64_t{map.hTiles} + 1) {
    map.textAt(0, row, line);
  } else {
    map.textCentered(row, line);
  }
}

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
}  // namespace

ValueInputScene::ValueInputScene(VYX& engine, const std::optional<std::u16string>& title,
                                 const std::optional<std::u16string>& value)
    : Scene(engine), enteredValue(value.value_or(u"")) {
  text = engine.createDefaultTextmap();
  // The title goes one row above the middle and the value one row below: with 25 rows, 12.5 - 1
  // truncates to row 11 and the value goes to row 13.
  showCentred(*text, static_cast<int32_t>(text->vTiles * 0.5 - 1), title.value_or(u"Value"));
  renderList.push_back(text);
  updateValue();
}

ValueInputScene::ValueInputScene(VYX& engine, const SceneArgs& args)
    : ValueInputScene(engine, textArg(args, 0), textArg(args, 1)) {}

void ValueInputScene::updateValue() { showCentred(*text, static_cast<int32_t>(text->vTiles * 0.5 + 1), enteredValue); }

void ValueInputScene::keyDown(int32_t keyCode) {
  switch (keyCode) {
    case input::Key::BACKSPACE:
      // One whole character, both halves of a surrogate pair.
      if (!enteredValue.empty()) {
        const bool pair = enteredValue.size() >= 2 && isLowSurrogate(enteredValue.back()) &&
                          isHighSurrogate(enteredValue[enteredValue.size() - 2]);
        enteredValue.resize(enteredValue.size() - (pair ? 2 : 1));
      }
      updateValue();
      break;
    case input::Key::ENTER:
      vyx->popScene(enteredValue);
      break;
    default:
      break;
  }
}

void ValueInputScene::keyPress(int32_t charCode) {
  if (charCode < 0 || charCode > 0x10FFFF) return;
  // Code points above 0xFFFF become a surrogate pair: 0x1F600 gives offset 0xF600, then 0xD83D and
  // 0xDE00.
  if (charCode > 0xFFFF) {
    const int32_t offset = charCode - 0x10000;
    enteredValue += static_cast<char16_t>(0xD800 + (offset >> 10));
    enteredValue += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
  } else {
    enteredValue += static_cast<char16_t>(charCode);
  }
  updateValue();
}

}  // namespace vyx::ui
