#include "vyx/ErrorReport.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <utility>

#include <boost/stacktrace/frame.hpp>

// The source tree's root with a trailing slash; the build defines it.
#ifndef VYX_SOURCE_ROOT
#define VYX_SOURCE_ROOT ""
#endif

namespace vyx {

namespace {

std::string hexOf(uintptr_t value) {
  char text[2 + 2 * sizeof value + 1];
  std::snprintf(text, sizeof text, "0x%jx", static_cast<uintmax_t>(value));
  return text;
}

// "<module>+0x<offset>", the form addr2line takes, or the bare address outside any module.
std::string moduleOffsetOf(const void* address) {
  const auto value = reinterpret_cast<uintptr_t>(address);
  Dl_info info{};
  if (dladdr(address, &info) == 0 || !info.dli_fname || !info.dli_fbase) return hexOf(value);
  return std::string(info.dli_fname) + "+" + hexOf(value - reinterpret_cast<uintptr_t>(info.dli_fbase));
}

// The frames of the capture itself, on top of the stack when they were not inlined.
bool isCaptureFrame(std::string_view name) {
  return name.starts_with("vyx::CallStack::") || name.starts_with("vyx::Error::Error") ||
         name.starts_with("vyx::stackOf") || name.starts_with("vyx::printReport");
}

// A file inside the source tree relative to its root; any other as it is.
std::string_view inSourceTree(std::string_view file) {
  constexpr std::string_view root = VYX_SOURCE_ROOT;
  if (!root.empty() && file.size() > root.size() && file.starts_with(root)) file.remove_prefix(root.size());
  return file;
}

std::string lineOf(const boost::stacktrace::frame& frame, const std::string& name, const void* call) {
  const std::size_t line = frame.source_line();
  if (!name.empty() && line > 0) {
    std::string text = "Called from " + shortFunctionName(name) + " at ";
    text += inSourceTree(frame.source_file());
    return text + ":" + std::to_string(line);
  }
  return "Called from " + (name.empty() ? hexOf(reinterpret_cast<uintptr_t>(call)) : shortFunctionName(name)) + " in " +
         moduleOffsetOf(call);
}

// The standard strings as the demangler spells them out.
constexpr std::pair<std::string_view, std::string_view> STRING_NAMES[] = {
    {"std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >", "std::string"},
    {"std::__cxx11::basic_string<char16_t, std::char_traits<char16_t>, std::allocator<char16_t> >", "std::u16string"},
    {"std::basic_string_view<char, std::char_traits<char> >", "std::string_view"},
    {"std::basic_string_view<char16_t, std::char_traits<char16_t> >", "std::u16string_view"},
};

bool isIdentifierChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The length of an operator's name at i ("operator<<", "operator->", "operator<=>"), 0 elsewhere:
// its angle brackets are no template's.
std::size_t operatorNameAt(std::string_view text, std::size_t i) {
  constexpr std::string_view word = "operator";
  if (text.compare(i, word.size(), word) != 0 || (i > 0 && isIdentifierChar(text[i - 1]))) return 0;
  std::size_t end = i + word.size();
  while (end < text.size() && std::string_view("<>=-!*+/%^&|~").find(text[end]) != std::string_view::npos) ++end;
  return end - i;
}

}  // namespace

std::string shortFunctionName(std::string_view name) {
  std::string text(name);
  for (const auto& [spelled, usual] : STRING_NAMES) {
    for (std::size_t at = text.find(spelled); at != std::string::npos; at = text.find(spelled, at + usual.size())) {
      text.replace(at, spelled.size(), usual);
    }
  }
  std::string out;
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (const std::size_t length = operatorNameAt(text, i)) {
      if (depth < 2) out.append(text, i, length);
      i += length - 1;
    } else if (text[i] == '<') {
      ++depth;
      if (depth <= 2) out += depth == 2 ? "<\u2026" : "<";
    } else if (text[i] == '>') {
      if (depth == 0) return text;
      if (depth <= 2) out += '>';
      --depth;
    } else if (depth < 2) {
      out += text[i];
    }
  }
  // Brackets that do not pair up are no template arguments that can be cut.
  return depth == 0 ? out : text;
}

std::vector<std::string> stackLines(const CallStack& stack) {
  std::vector<std::pair<std::string, std::size_t>> runs;
  bool top = true;
  for (std::size_t i = 0; i < stack.size(); ++i) {
    // A return address: the byte before it lies inside the call.
    const void* call = static_cast<const char*>(stack.frame(i)) - 1;
    const boost::stacktrace::frame frame(call);
    const std::string name = frame.name();
    if (top && isCaptureFrame(name)) continue;
    top = false;
    std::string line = lineOf(frame, name, call);
    if (!runs.empty() && runs.back().first == line) {
      ++runs.back().second;
    } else {
      runs.emplace_back(std::move(line), 1);
    }
  }
  std::vector<std::string> lines;
  lines.reserve(runs.size());
  for (auto& [line, frames] : runs) {
    lines.push_back(frames > 1 ? line + " (" + std::to_string(frames) + " frames)" : std::move(line));
  }
  return lines;
}

std::string textOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

void printReport(const std::exception_ptr& error) {
  // A repeat comes from an outer handler, right after the report of the handler that threw it on.
  static std::exception_ptr printed;
  if (!error || error == printed) return;
  printed = error;
  std::string report;
  for (const auto& line : stackLines(stackOf(error))) report += line + "\n";
  report += textOf(error) + "\n";
  std::fputs(report.c_str(), stdout);
  std::fflush(stdout);
}

CallStack stackOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const Error& e) {
    return e.stack();
  } catch (...) {
    return CallStack::here();
  }
}

}  // namespace vyx
