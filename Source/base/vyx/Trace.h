// One trace line on standard output: "<source file>:<line>: <text>", flushed at once.
#pragma once

#include <string>
#include <string_view>

namespace vyx {

void traceLine(const char* file, int line, std::string_view text);
void traceLine(const char* file, int line, const std::u16string& text);

// Tests capture trace lines by installing a sink; an empty sink restores standard output.
using TraceSink = void (*)(const std::string& line);
void setTraceSink(TraceSink sink);

}  // namespace vyx

#define VYX_TRACE(text) ::vyx::traceLine(__FILE__, __LINE__, (text))
