/*
 * Tests the text helpers: UTF-8 encoding at each byte-length boundary, UTF-16 to UTF-8 conversion,
 * hex digit values, and integer scanning. scanInt returns a 64-bit value or nothing, and parseInt
 * reports whether the value fits in 32 bits.
 */
#include "vyx/TextCodes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "vyx/Utf16.h"

TEST(TextCodes, Utf8AtTheLengthBoundaries) {
  struct Case {
    uint32_t cp;
    std::string bytes;
  };
  // Each code point sits at an edge where the encoding grows from 1 to 4 bytes; 0xD800 shows that
  // a surrogate is encoded like any other code point.
  const Case cases[] = {
      {0x00, std::string(1, '\0')},   {0x7F, "\x7F"},           {0x80, "\xC2\x80"},       {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},        {0xD800, "\xED\xA0\x80"}, {0xFFFF, "\xEF\xBF\xBF"}, {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const Case& c : cases) {
    // Starting with "a" checks that appendUtf8 appends rather than replaces.
    std::string out = "a";
    vyx::appendUtf8(out, c.cp);
    EXPECT_EQ(out, "a" + c.bytes) << std::hex << c.cp;
  }
  // Engine text goes through the same encoder: a surrogate pair is one code point, a lone one is kept.
  EXPECT_EQ(vyx::toUtf8(u"\U0001F600\xD800!"), "\xF0\x9F\x98\x80\xED\xA0\x80!");
}

TEST(TextCodes, HexDigitsOfBothCasesAndNothingElse) {
  // Neighbours of the digit ranges, such as '/', ':' and 'g', must give -1.
  const std::pair<char, int> cases[] = {{'0', 0},  {'9', 9},  {'a', 10}, {'f', 15}, {'A', 10}, {'F', 15},
                                        {'g', -1}, {'G', -1}, {'/', -1}, {':', -1}, {' ', -1}};
  for (const auto& [c, value] : cases) EXPECT_EQ(vyx::hexDigit(c), value) << c;
}

TEST(TextCodes, ScanIntKeepsTheSideOfAValuePastThirtyTwoBits) {
  struct Case {
    std::u16string text;
    std::optional<int64_t> scanned;
    bool fits;
  };
  const Case cases[] = {
      {u" \t42x", 42, true},
      {u"+7", 7, true},
      {u"-2147483648", -2147483648LL, true},
      {u"2147483647", 2147483647, true},
      {u"", std::nullopt, false},
      {u"-", std::nullopt, false},
      {u"+-5", std::nullopt, false},
      {u"x1", std::nullopt, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vyx::scanInt(c.text), c.scanned) << vyx::toUtf8(c.text);
    int32_t out = 99;
    EXPECT_EQ(vyx::parseInt(c.text, out), c.fits) << vyx::toUtf8(c.text);
  }
  // Values beyond 32 bits still scan with their sign intact, while parseInt returns false and
  // leaves out at 99.
  for (const std::u16string text : {u"2147483648", u"99999999999999999999"}) {
    EXPECT_GT(*vyx::scanInt(text), 2147483647) << vyx::toUtf8(text);
    int32_t out = 99;
    EXPECT_FALSE(vyx::parseInt(text, out));
    EXPECT_EQ(out, 99);
  }
  EXPECT_LT(*vyx::scanInt(u"-2147483649"), -2147483648LL);
}
