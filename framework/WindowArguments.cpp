/*
 * Reads window attributes from command-line arguments through one table, in which each entry pairs
 * a name with a parser that returns none on refusal and a setter into the record. Arguments are
 * walked in order, so a later one overwrites an earlier one. An unknown name gets a notice that
 * suggests the closest name by edit distance and lists every name. A refused value gets a notice
 * that shows the kept value. setCommandLine must run before the no-argument overload, which
 * otherwise reads an empty list.
 */
#include "framework/WindowArguments.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string_view>
#include <system_error>

namespace framework {

namespace {

// A function-local static, so the list exists on first use whatever the order of static
// initialisation.
std::vector<std::string>& storedCommandLine() {
  static std::vector<std::string> args;
  return args;
}

// Only text that is wholly a number is accepted: empty text, a trailing character as in "12px", or
// a value beyond int64 gives none.
std::optional<int64_t> parseInteger(std::string_view text, int base = 10) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<int32_t> parseInRange(std::string_view text, int64_t lo, int64_t hi) {
  int base = 10;
  // A "0x" or "0X" prefix with at least one character after it switches to base 16; a bare "0x"
  // stays base 10 and fails on the "x".
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  auto value = parseInteger(text, base);
  // The range is checked on the 64-bit value before narrowing, so "4294967297" is refused instead
  // of wrapping into range.
  if (!value || *value < lo || *value > hi) return std::nullopt;
  return static_cast<int32_t>(*value);
}

std::optional<bool> parseBool(std::string_view text) {
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

std::optional<double> parsePositive(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The test !(value > 0) refuses zero, negatives and NaN together, and isfinite refuses the
  // infinities that from_chars can parse.
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value) || !(value > 0)) return std::nullopt;
  return value;
}

// The kept value as the notice shows it.
std::string shown(int32_t value) { return std::to_string(value); }
std::string shown(bool value) { return value ? "true" : "false"; }
std::string shown(const std::string& value) { return value; }
std::string shown(double value) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  // to_chars gives the shortest text that reads back to the same value, such as "60" instead of
  // to_string's "60.000000".
  return ec == std::errc() ? std::string(text, end) : std::to_string(value);
}
std::string shown(const std::optional<int32_t>& value) { return value ? shown(*value) : "none"; }
std::string shownColour(const std::optional<int32_t>& value) {
  if (!value) return "none";
  char text[16];
  // Six upper-case hex digits: 255 is shown as 0x0000FF.
  std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(*value));
  return text;
}

// One attribute: its name, what a value must be, and how it is read into the record and shown.
struct Attribute {
  std::string_view name;
  std::string_view expected;
  // Returns false and leaves the record untouched when the value is refused.
  std::function<bool(WindowAttributes&, std::string_view)> set;
  std::function<std::string(const WindowAttributes&)> show;
};

// `field` gives the attribute's place in the record; `parse` a value, or none when refused.
template <class Field, class Parse, class Show>
Attribute attribute(std::string_view name, std::string_view expected, Field field, Parse parse, Show show) {
  return {name, expected,
          [field, parse](WindowAttributes& a, std::string_view v) {
            // The field is written only after a successful parse, which is what lets the notice
            // show the kept value.
            auto value = parse(v);
            if (!value) return false;
            field(a) = *value;
            return true;
          },
          [field, show](const WindowAttributes& a) { return show(field(a)); }};
}

template <class Field, class Parse>
Attribute attribute(std::string_view name, std::string_view expected, Field field, Parse parse) {
  // The default display picks the shown overload that matches the field's type.
  return attribute(name, expected, field, parse, [](const auto& value) { return shown(value); });
}

// Yields a lambda that returns a reference to the field, so one accessor serves both writing in
// set and reading in show, nested context fields included.
#define VYX_FIELD(path) ([](auto& a) -> auto& { return a.path; })

const std::vector<Attribute>& attributes() {
  auto size = [](std::string_view v) { return parseInRange(v, 1, MAX_WINDOW_SIDE); };
  auto position = [](std::string_view v) { return parseInRange(v, INT32_MIN, INT32_MAX); };
  auto count = [](std::string_view v) { return parseInRange(v, 0, INT32_MAX); };
  auto colour = [](std::string_view v) { return parseInRange(v, 0, 0xFFFFFF); };
  auto text = [](std::string_view v) { return std::optional<std::string>(std::string(v)); };
  const std::string_view sizes = "a whole number from 1 to 16384";
  const std::string_view positions = "a whole number from -2147483648 to 2147483647";
  const std::string_view counts = "a whole number from 0 to 2147483647";
  const std::string_view booleans = "true or false";
  // Built once, on the first call; the table's order is also the order of names in the
  // unknown-name notice.
  static const std::vector<Attribute> table = {
      attribute("width", sizes, VYX_FIELD(width), size),
      attribute("height", sizes, VYX_FIELD(height), size),
      attribute("x", positions, VYX_FIELD(x), position),
      attribute("y", positions, VYX_FIELD(y), position),
      attribute("frameRate", "a number above 0", VYX_FIELD(frameRate), parsePositive),
      attribute("title", "a text", VYX_FIELD(title), text),
      attribute("resizable", booleans, VYX_FIELD(resizable), parseBool),
      attribute("borderless", booleans, VYX_FIELD(borderless), parseBool),
      attribute("fullscreen", booleans, VYX_FIELD(fullscreen), parseBool),
      attribute("hidden", booleans, VYX_FIELD(hidden), parseBool),
      attribute("maximized", booleans, VYX_FIELD(maximized), parseBool),
      attribute("minimized", booleans, VYX_FIELD(minimized), parseBool),
      attribute("alwaysOnTop", booleans, VYX_FIELD(alwaysOnTop), parseBool),
      attribute("allowHighDPI", booleans, VYX_FIELD(allowHighDPI), parseBool),
      attribute("antialiasing", counts, VYX_FIELD(context.antialiasing), count),
      attribute("background", "a colour from 0 to 0xFFFFFF", VYX_FIELD(context.background), colour, shownColour),
      attribute("colorDepth", counts, VYX_FIELD(context.colorDepth), count),
      attribute("depth", booleans, VYX_FIELD(context.depth), parseBool),
      attribute("hardware", booleans, VYX_FIELD(context.hardware), parseBool),
      attribute("stencil", booleans, VYX_FIELD(context.stencil), parseBool),
      attribute("vsync", booleans, VYX_FIELD(context.vsync), parseBool),
  };
  return table;
}

#undef VYX_FIELD

// ASCII-only lowering, so the comparison does not depend on the locale.
char lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Edits (a letter added, dropped, changed, or two neighbours swapped) from one name to the other,
// with case ignored.
size_t editDistance(std::string_view from, std::string_view to) {
  // Three rows of the table: two back, the last and the one being filled.
  std::vector<size_t> twoBack(to.size() + 1), last(to.size() + 1), row(to.size() + 1);
  // The starting row is the distance from an empty prefix of from: j insertions.
  for (size_t j = 0; j <= to.size(); ++j) last[j] = j;
  for (size_t i = 1; i <= from.size(); ++i) {
    row[0] = i;
    for (size_t j = 1; j <= to.size(); ++j) {
      const bool same = lowered(from[i - 1]) == lowered(to[j - 1]);
      // Deletion, insertion, or a substitution that costs 0 when the letters match with case
      // ignored.
      row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + (same ? 0 : 1)});
      // A swap of neighbours, measured from the row two back, costs one edit: "widht" to "width"
      // is 1, not 2.
      if (i > 1 && j > 1 && lowered(from[i - 1]) == lowered(to[j - 2]) && lowered(from[i - 2]) == lowered(to[j - 1]))
        row[j] = std::min(row[j], twoBack[j - 2] + 1);
    }
    // Rotates the rows: the filled row becomes last, the old last becomes twoBack, and the old
    // twoBack buffer is reused as row, which is rewritten from index 0 on the next pass.
    std::swap(twoBack, last);
    std::swap(last, row);
  }
  // After the loop, last holds the final row; with an empty from it is still the starting row, so
  // the result is to.size().
  return last[to.size()];
}

// The attribute a mistyped name most likely meant: one edit away for a name of up to five
// letters, one in three letters for longer ones, none for a name of one or two letters.
const Attribute* nearest(std::string_view name) {
  // For example, "widht" (5 letters) allows 1 edit, "framerat" (8) allows 2, and "xx" allows 0.
  const size_t allowed = name.size() <= 2 ? 0 : name.size() <= 5 ? 1 : name.size() / 3;
  const Attribute* best = nullptr;
  // Starting one above the allowance means only a distance within it is taken; the strict < keeps
  // the earlier table entry on ties.
  size_t bestDistance = allowed + 1;
  for (const Attribute& a : attributes()) {
    const size_t distance = editDistance(name, a.name);
    if (distance < bestDistance) {
      best = &a;
      bestDistance = distance;
    }
  }
  return best;
}

std::string unknownName(const std::string& arg, std::string_view name) {
  std::string notice = arg + " names no window attribute; ignored.";
  // For "--window-widht=5" the notice reads "... ignored. Did you mean --window-width? Window
  // attributes: width, height, ...".
  if (const Attribute* near = nearest(name)) notice += " Did you mean --window-" + std::string(near->name) + "?";
  notice += " Window attributes:";
  const char* separator = " ";
  for (const Attribute& a : attributes()) {
    notice += separator;
    notice += a.name;
    separator = ", ";
  }
  return notice;
}

}  // namespace

std::vector<std::string> parseWindowArguments(const std::vector<std::string>& args, WindowAttributes& attributes) {
  constexpr std::string_view prefix = "--window-";
  std::vector<std::string> notices;
  for (const std::string& arg : args) {
    std::string_view view(arg);
    // Arguments without the prefix pass silently.
    if (!view.starts_with(prefix)) continue;
    view.remove_prefix(prefix.size());
    // Splits at the first '=', so a value may itself contain '='. An empty name goes to the
    // unknown-name notice, and an empty value goes to the parser.
    size_t eq = view.find('=');
    if (eq == std::string_view::npos) {
      notices.push_back(arg + " has no value (--window-NAME=VALUE); ignored");
      continue;
    }
    std::string_view name = view.substr(0, eq);
    std::string_view value = view.substr(eq + 1);
    const Attribute* found = nullptr;
    for (const Attribute& a : framework::attributes()) {
      // Names compare exactly, case included: "Width" gets the unknown-name notice, whose
      // suggestion then ignores case.
      if (a.name == name) found = &a;
    }
    if (!found) {
      notices.push_back(unknownName(arg, name));
    } else if (!found->set(attributes, value)) {
      // For example, "--window-width=abc is not a whole number from 1 to 16384; keeping 640".
      notices.push_back(arg + " is not " + std::string(found->expected) + "; keeping " + found->show(attributes));
    }
  }
  return notices;
}

void parseWindowArguments(WindowAttributes& attributes) {
  for (const std::string& notice : parseWindowArguments(commandLine(), attributes)) {
    std::fprintf(stderr, "%s\n", notice.c_str());
  }
  // Flushed so the notices appear before anything the window does next.
  std::fflush(stderr);
}

void setCommandLine(int argc, const char* const* argv) {
  auto& args = storedCommandLine();
  args.clear();
  // Starts at 1 to skip the program name, and a null argv or a null entry is skipped. Clearing
  // first makes a second call replace the list, not append to it.
  for (int i = 1; i < argc && argv; ++i) {
    if (argv[i]) args.emplace_back(argv[i]);
  }
}

const std::vector<std::string>& commandLine() { return storedCommandLine(); }

}  // namespace framework
