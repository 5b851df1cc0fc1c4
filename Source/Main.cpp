#include "Main.h"

#include "vyx/Error.h"

bool sound = true;

namespace {
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

vyx::Bytes Main::decodeHex(std::string_view hex) {
  if (hex.size() % 2 != 0) {
    throw vyx::Error("ROM text has an odd number of hex digits (" + std::to_string(hex.size()) + ")");
  }
  auto bytes = vyx::makeBytes();
  bytes->reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = hexDigit(hex[i]);
    const int low = hexDigit(hex[i + 1]);
    if (high < 0 || low < 0) {
      throw vyx::Error("ROM text has a non-hex digit at position " + std::to_string(high < 0 ? i : i + 1));
    }
    bytes->push_back(static_cast<uint8_t>(high * 16 + low));
  }
  return bytes;
}
