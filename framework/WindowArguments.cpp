#include "framework/WindowArguments.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <string_view>
#include <system_error>

namespace framework {

namespace {


std::vector<std::string>& storedCommandLine() {
  static std::vector<std::string> args;
  return args;
}

std::optional<int64_t> parseInteger(std::string_view text, int base = 10) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<int32_t> parseInRange(std::string_view text, int64_t lo, int64_t hi) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  auto value = parseInteger(text, base);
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
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value) || !(value > 0)) return std::nullopt;
  return value;
}

// Each name with the way its value is read and stored; false when the value is refused.
using Setter = std::function<bool(WindowAttributes&, std::string_view)>;

template <class T, class Parse>
Setter setter(T WindowAttributes::*field, Parse parse) {
  return [field, parse](WindowAttributes& a, std::string_view v) {
    auto value = parse(v);
    if (!value) return false;
    a.*field = *value;
    return true;
  };
}

template <class T, class Parse>
Setter contextSetter(T ContextAttributes::*field, Parse parse) {
  return [field, parse](WindowAttributes& a, std::string_view v) {
    auto value = parse(v);
    if (!value) return false;
    a.context.*field = *value;
    return true;
  };
}

const std::vector<std::pair<std::string_view, Setter>>& setters() {
  auto size = [](std::string_view v) { return parseInRange(v, 1, MAX_WINDOW_SIDE); };
  auto position = [](std::string_view v) { return parseInRange(v, INT32_MIN, INT32_MAX); };
  auto count = [](std::string_view v) { return parseInRange(v, 0, INT32_MAX); };
  auto colour = [](std::string_view v) { return parseInRange(v, 0, 0xFFFFFF); };
  auto text = [](std::string_view v) { return std::optional<std::string>(std::string(v)); };
  static const std::vector<std::pair<std::string_view, Setter>> table = {
      {"width", setter(&WindowAttributes::width, size)},
      {"height", setter(&WindowAttributes::height, size)},
      {"x", setter(&WindowAttributes::x, position)},
      {"y", setter(&WindowAttributes::y, position)},
      {"frameRate", setter(&WindowAttributes::frameRate, parsePositive)},
      {"title", setter(&WindowAttributes::title, text)},
      {"resizable", setter(&WindowAttributes::resizable, parseBool)},
      {"borderless", setter(&WindowAttributes::borderless, parseBool)},
      {"fullscreen", setter(&WindowAttributes::fullscreen, parseBool)},
      {"hidden", setter(&WindowAttributes::hidden, parseBool)},
      {"maximized", setter(&WindowAttributes::maximized, parseBool)},
      {"minimized", setter(&WindowAttributes::minimized, parseBool)},
      {"alwaysOnTop", setter(&WindowAttributes::alwaysOnTop, parseBool)},
      {"allowHighDPI", setter(&WindowAttributes::allowHighDPI, parseBool)},
      {"antialiasing", contextSetter(&ContextAttributes::antialiasing, count)},
      {"background", contextSetter(&ContextAttributes::background, colour)},
      {"colorDepth", contextSetter(&ContextAttributes::colorDepth, count)},
      {"depth", contextSetter(&ContextAttributes::depth, parseBool)},
      {"hardware", contextSetter(&ContextAttributes::hardware, parseBool)},
      {"stencil", contextSetter(&ContextAttributes::stencil, parseBool)},
      {"vsync", contextSetter(&ContextAttributes::vsync, parseBool)},
  };
  return table;
}

}  // namespace

void parseWindowArguments(const std::vector<std::string>& args, WindowAttributes& attributes) {
  constexpr std::string_view prefix = "--window-";
  for (const std::string& arg : args) {
    std::string_view view(arg);
    if (!view.starts_with(prefix)) continue;
    view.remove_prefix(prefix.size());
    size_t eq = view.find('=');
    if (eq == std::string_view::npos) continue;
    std::string_view name = view.substr(0, eq);
    std::string_view value = view.substr(eq + 1);
    for (const auto& [known, set] : setters()) {
      if (known == name) {
        set(attributes, value);
        break;
      }
    }
  }
}

void parseWindowArguments(WindowAttributes& attributes) { parseWindowArguments(commandLine(), attributes); }

void setCommandLine(int argc, const char* const* argv) {
  auto& args = storedCommandLine();
  args.clear();
  for (int i = 1; i < argc && argv; ++i) {
    if (argv[i]) args.emplace_back(argv[i]);
  }
}

const std::vector<std::string>& commandLine() { return storedCommandLine(); }

}  // namespace framework
