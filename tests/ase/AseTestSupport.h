// Helpers shared by the Aseprite tests: bytes from hex text, hex text of bytes, captured trace lines.
#pragma once

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "vyx/Bytes.h"
#include "vyx/Trace.h"

namespace testing_support {

// "0A 0b0C" -> {0x0A, 0x0B, 0x0C}; blanks are ignored.
inline vyx::ByteVector hex(std::string_view text) {
  vyx::ByteVector bytes;
  int high = -1;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10;
    if (high < 0) {
      high = digit;
    } else {
      bytes.push_back(static_cast<uint8_t>(high * 16 + digit));
      high = -1;
    }
  }
  return bytes;
}

inline std::string hexOf(const vyx::ByteVector& bytes) {
  std::string text;
  char buffer[4];
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(buffer, sizeof buffer, "%02X", bytes[i]);
    if (i) text += ' ';
    text += buffer;
  }
  return text;
}

inline vyx::ByteVector le32(int32_t value) {
  auto bits = static_cast<uint32_t>(value);
  return {uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16), uint8_t(bits >> 24)};
}

inline vyx::ByteVector concat(std::initializer_list<vyx::ByteVector> parts) {
  vyx::ByteVector all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A whole chunk: the 6-byte header with the right size, then the body.
inline vyx::ByteVector chunkBytes(int32_t type, const vyx::ByteVector& body) {
  auto bytes = le32(static_cast<int32_t>(body.size() + 6));
  bytes.push_back(uint8_t(type));
  bytes.push_back(uint8_t(type >> 8));
  bytes.insert(bytes.end(), body.begin(), body.end());
  return bytes;
}

// Collects the trace lines written while it lives.
class TraceCapture {
 public:
  TraceCapture() {
    lines().clear();
    vyx::setTraceSink([](const std::string& line) { lines().push_back(line); });
  }
  ~TraceCapture() { vyx::setTraceSink(nullptr); }
  static std::vector<std::string>& lines() {
    static std::vector<std::string> captured;
    return captured;
  }
  // The texts of the lines, without the "File.cpp:line: " in front.
  static std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const auto& line : lines()) {
      auto first = line.find(": ");
      out.push_back(first == std::string::npos ? line : line.substr(first + 2));
    }
    return out;
  }
};

}  // namespace testing_support
