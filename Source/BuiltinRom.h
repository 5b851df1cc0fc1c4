// The built-in assets ROM: a zlib stream of the container as lower-case hexadecimal text, two digits
// per byte. rom_generator writes the definition from the artwork in assets/art at every build.
#pragma once

#include <cstddef>

extern const char* const BUILTIN_ROM_HEX;
extern const size_t BUILTIN_ROM_HEX_LENGTH;
