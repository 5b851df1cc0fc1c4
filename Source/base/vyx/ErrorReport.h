// How a fatal error is reported: its call stack as text lines, one frame a line, the function's
// name with the source file and line where the build has them, the module and offset where it
// has no symbols. Names are looked up here, when the stack is printed, never when it is captured.
#pragma once

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include <boost/stacktrace/frame.hpp>

#include "vyx/Error.h"

namespace vyx {

namespace detail {
inline std::string hexOf(uintptr_t value) {
  char text[2 + 2 * sizeof value + 1];
  std::snprintf(text, sizeof text, "0x%jx", static_cast<uintmax_t>(value));
  return text;
}

// "<module>+0x<offset>", the form addr2line takes, or the bare address outside any module.
inline std::string moduleOffsetOf(const void* address) {
  Dl_info info{};
  if (dladdr(address, &info) == 0 || !info.dli_fname || !info.dli_fbase) {
    return hexOf(reinterpret_cast<uintptr_t>(address));
  }
  return std::string(info.dli_fname) + "+" +
         hexOf(reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(info.dli_fbase));
}

// The frames of the capture itself, on top of the stack when they were not inlined.
inline bool isCaptureFrame(std::string_view name) {
  return name.starts_with("vyx::CallStack::") || name.starts_with("vyx::Error::Error") ||
         name.starts_with("vyx::stackOf");
}
}  // namespace detail

// One line per frame, innermost first: "Called from <function> at <file>:<line>", or
// "Called from <function> in <module>+<offset>" without line information, or
// "Called from <address> in <module>+<offset>" without a symbol.
inline std::vector<std::string> stackLines(const CallStack& stack) {
  std::vector<std::string> lines;
  bool top = true;
  for (std::size_t i = 0; i < stack.size(); ++i) {
    const boost::stacktrace::frame frame(stack.frame(i));
    const std::string name = frame.name();
    if (top && detail::isCaptureFrame(name)) continue;
    top = false;
    const std::size_t line = frame.source_line();
    if (!name.empty() && line > 0) {
      lines.push_back("Called from " + name + " at " + frame.source_file() + ":" + std::to_string(line));
    } else {
      const std::string where = detail::moduleOffsetOf(stack.frame(i));
      lines.push_back("Called from " +
                      (name.empty() ? detail::hexOf(reinterpret_cast<uintptr_t>(stack.frame(i))) : name) + " in " +
                      where);
    }
  }
  return lines;
}

// The stack an escaped error carries: where a vyx::Error was made; for any other exception, the
// caller's stack, which shows where it was caught.
inline CallStack stackOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const Error& e) {
    return e.stack();
  } catch (...) {
    return CallStack::here();
  }
}

}  // namespace vyx
