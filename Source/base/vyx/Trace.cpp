/*
 * Builds each trace line as the source file's base name, the line number and the text, then hands
 * it to the installed sink or writes it to standard output with a newline and a flush.
 */
#include "vyx/Trace.h"

#include <cstdio>

#include "vyx/TextCodes.h"

namespace vyx {

namespace {
TraceSink sink = nullptr;

std::string_view baseName(const char* file) {
  std::string_view path(file);
  auto slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}
}  // namespace

void setTraceSink(TraceSink s) { sink = s; }

void traceLine(const char* file, int line, std::string_view text) {
  std::string out(baseName(file));
  out += ':';
  out += std::to_string(line);
  out += ": ";
  out += text;
  // A sink gets the line without a newline; only standard output gets one.
  if (sink) {
    sink(out);
    return;
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void traceLine(const char* file, int line, const std::u16string& text) { traceLine(file, line, toUtf8(text)); }

}  // namespace vyx
