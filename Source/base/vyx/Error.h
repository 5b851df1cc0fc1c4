// The one error type of the engine: its what() is the exact text the program reports, and it keeps
// the call stack of the place where it was made, so that a fatal error can show where it came from.
#pragma once

#include <array>
#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string>

#include <boost/stacktrace/safe_dump_to.hpp>

namespace vyx {

// The return addresses of a thread's calls, innermost first, as raw frames: capturing is a walk of
// the stack into a fixed array, with no allocation and no symbol lookup (ErrorReport.h names them).
class CallStack {
 public:
  static constexpr std::size_t MAX_FRAMES = 64;

  // The stack of the caller (with this call's own frames on top when it is not inlined).
  static CallStack here() noexcept {
    CallStack stack;
    // The count includes a terminating null frame; 0 when nothing could be stored.
    const std::size_t stored = boost::stacktrace::safe_dump_to(0, stack.frames_.data(), sizeof stack.frames_);
    stack.size_ = stored > 0 ? stored - 1 : 0;
    return stack;
  }

  std::size_t size() const { return size_; }
  const void* frame(std::size_t i) const { return i < size_ ? frames_[i] : nullptr; }

 private:
  // One slot more than MAX_FRAMES for the terminating null.
  std::array<const void*, MAX_FRAMES + 1> frames_{};
  std::size_t size_ = 0;
};

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& text) : std::runtime_error(text), stack_(CallStack::here()) {}

  // Where the error was made.
  const CallStack& stack() const { return stack_; }

 private:
  CallStack stack_;
};

}  // namespace vyx
