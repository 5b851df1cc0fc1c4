// How a fatal error is reported: its call stack as text lines, one frame a line, the function's
// name with the source file and line where the build has them, the module and offset where it
// has no symbols. Names are looked up here, when the stack is printed, never when it is captured.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "vyx/Error.h"

namespace vyx {

// One line per frame, innermost first: "Called from <function> at <file>:<line>", or
// "Called from <function> in <module>+<offset>" without line information, or
// "Called from <address> in <module>+<offset>" without a symbol. Every captured address is a
// return address, so each frame is named at the byte before it, inside its call: the line is the
// call's, not the next one's. A source file inside the source tree is named relative to its root.
// Runs of the same line (a function that called itself, or two calls through a thunk that left
// no frame of its own) are one line ending in " (<n> frames)".
std::vector<std::string> stackLines(const CallStack& stack);

// The stack an escaped error carries: where a vyx::Error was made; for any other exception, the
// caller's stack, which shows where it was caught.
CallStack stackOf(const std::exception_ptr& error);

// The text of an escaped error: what() of a std::exception, "unknown error" for anything else.
std::string textOf(const std::exception_ptr& error);

// Writes an escaped error's call stack and its text as lines on standard output, flushed. The error
// written last is not written again, so an error that a handler reports and throws on to an outer
// handler that reports it too is written once.
void printReport(const std::exception_ptr& error);

// A demangled name with every template argument list nested in another one cut to "<…>", and the
// standard strings by their usual names: "f(std::optional<std::map<…> > const&)".
std::string shortFunctionName(std::string_view name);

}  // namespace vyx
