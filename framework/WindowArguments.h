// Window attributes from the command line: "--window-NAME=VALUE", NAME an attribute of the window
// or of its context (width, height, x, y, frameRate, title, resizable, borderless, fullscreen,
// hidden, maximized, minimized, alwaysOnTop, allowHighDPI; antialiasing, background, colorDepth,
// depth, hardware, stencil, vsync). Booleans are "true" or "false", numbers decimal (or "0x" hex).
// A value that does not parse or is out of range (a size below 1 or above 16384, a frame rate of 0
// or less) is ignored and the attribute kept; so are unknown names. Each ignored "--window-"
// argument gives one notice that names it and what was kept, such as
// "--window-width=abc is not a whole number from 1 to 16384; keeping 640"; the notice of an unknown
// name lists the names, after the nearest one when the name looks mistyped ("--window-widht").
// Other arguments are not looked at. A later argument wins over an earlier one.
#pragma once

#include <string>
#include <vector>

#include "framework/WindowAttributes.h"

namespace framework {

// The notices, one line each, in the order of the arguments.
std::vector<std::string> parseWindowArguments(const std::vector<std::string>& args, WindowAttributes& attributes);
// The same over the process's command line (see setCommandLine); the notices go to standard error.
void parseWindowArguments(WindowAttributes& attributes);

// The process's arguments after the program name; the process entry hands them over once.
void setCommandLine(int argc, const char* const* argv);
const std::vector<std::string>& commandLine();

}  // namespace framework
