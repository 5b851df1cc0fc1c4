/*
 * Converts UTF-8 into the engine's 16-bit text one code point at a time, and reads decimal
 * integers for the 32-bit parser.
 */
#include "vyx/Utf16.h"

#include <limits>

namespace vyx {

std::u16string fromUtf8(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    uint8_t c = static_cast<uint8_t>(s[i]);
    uint32_t cp = 0xFFFD;
    size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 0x6) {
      len = 2;
    } else if ((c >> 4) == 0xE) {
      len = 3;
    } else if ((c >> 3) == 0x1E) {
      len = 4;
    }
    // A sequence cut short by the end of input or by a non-continuation byte consumes only its
    // lead byte, which becomes U+FFFD, and decoding resumes at the next byte.
    if (len > 1) {
      if (i + len > s.size()) {
        len = 1;
      } else {
        // The mask keeps the lead byte's payload bits: for C3 A9, 0xC3 & 0x1F = 3 and (3 << 6) |
        // 0x29 = 0xE9.
        uint32_t v = c & (0xFF >> (len + 1));
        bool ok = true;
        for (size_t k = 1; k < len; ++k) {
          uint8_t cc = static_cast<uint8_t>(s[i + k]);
          if ((cc >> 6) != 0x2) {
            ok = false;
            break;
          }
          v = (v << 6) | (cc & 0x3F);
        }
        if (ok) {
          cp = v;
        } else {
          len = 1;
        }
      }
    }
    i += len;
    // Above U+FFFF a surrogate pair is written: U+1F600 gives 0xF600, then 0xD83D and 0xDE00.
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp > 0xFFFF ? 0xFFFD : cp));
    }
  }
  return out;
}

std::u16string u16(int64_t value) {
  std::string s = std::to_string(value);
  return std::u16string(s.begin(), s.end());
}

std::optional<int64_t> scanInt(std::u16string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
    negative = text[i] == u'-';
    ++i;
  }
  size_t start = i;
  int64_t value = 0;
  while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
    // Digits stop counting once the value passes 2^31, so it never overflows 64 bits yet stays
    // outside the 32-bit range; -2147483648 is still reached exactly.
    if (value <= std::numeric_limits<int32_t>::max() + 1LL) value = value * 10 + (text[i] - u'0');
    ++i;
  }
  if (i == start) return std::nullopt;
  return negative ? -value : value;
}

bool parseInt(std::u16string_view text, int32_t& out) {
  const std::optional<int64_t> value = scanInt(text);
  if (!value || *value > std::numeric_limits<int32_t>::max() || *value < std::numeric_limits<int32_t>::min()) {
    return false;
  }
  out = static_cast<int32_t>(*value);
  return true;
}

}  // namespace vyx
