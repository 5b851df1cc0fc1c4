// The built-in assets ROM: a zlib stream of the container, as lower-case hexadecimal text. The build
// generates it from the artwork in assets/art.
#pragma once

#include <cstddef>

namespace app {

extern const char* const BUILTIN_ROM_HEX;
extern const size_t BUILTIN_ROM_HEX_LENGTH;

}  // namespace app
