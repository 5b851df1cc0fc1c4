// Engine text is 16-bit code units; UTF-8 only at the edges (ROM names, standard output).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vyx/TextCodes.h"

namespace vyx {

std::u16string fromUtf8(std::string_view s);
// toUtf8 (16-bit text as UTF-8) is one of the shared helpers, in vyx/TextCodes.h.

// Decimal text of an integer, as engine text.
std::u16string u16(int64_t value);

// Reads a decimal integer the way the runtime's integer parsing does: optional leading blanks and
// sign, then digits; none without digits. A value beyond 32 bits is not exact, but stays beyond
// them on its own side.
std::optional<int64_t> scanInt(std::u16string_view text);
// scanInt into 32 bits: false without digits or beyond the range.
bool parseInt(std::u16string_view text, int32_t& out);

}  // namespace vyx
