// Window attributes from the command line: "--window-NAME=VALUE", NAME an attribute of the window
// or of its context (width, height, x, y, frameRate, title, resizable, borderless, fullscreen,
// hidden, maximized, minimized, alwaysOnTop, allowHighDPI; antialiasing, background, colorDepth,
// depth, hardware, stencil, vsync). Booleans are "true" or "false", numbers decimal (background
// also "0x" hex). A value that does not parse or is out of range (a size below 1 or above 16384, a
// frame rate of 0 or less) is ignored and the attribute kept; so are unknown names and other
// arguments. A later argument wins over an earlier one.
#pragma once

#include <string>
#include <vector>

#include "framework/WindowAttributes.h"

namespace framework {

void parseWindowArguments(const std::vector<std::string>& args, WindowAttributes& attributes);
// The same over the process's command line (see setCommandLine).
void parseWindowArguments(WindowAttributes& attributes);

// The process's arguments after the program name; the process entry hands them over once.
void setCommandLine(int argc, const char* const* argv);
const std::vector<std::string>& commandLine();

}  // namespace framework
