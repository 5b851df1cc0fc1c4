// Growable little-endian output. The 16- and 24-bit writers refuse values outside their range; the
// 8- and 32-bit writers keep the low bits.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "vyx/Bytes.h"

namespace ase::types {

class BytesOutput {
 public:
  static constexpr const char* OVERFLOW_ERROR = "Overflow";

  BytesOutput() : data(vyx::makeBytes()) {}

  void writeByte(int32_t value);
  void writeInt16(int32_t value);
  void writeUInt16(int32_t value);
  void writeInt24(int32_t value);
  void writeInt32(int32_t value);
  // A signed 16.16 fixed-point number, rounded to the nearest 1/65536.
  void writeFixed(double value);
  // A text behind an unsigned 16-bit count of its UTF-8 bytes.
  void writeString(std::string_view text);
  void writeBytes(std::span<const uint8_t> bytes);
  void writeZeros(size_t count);

  // Everything written so far: the output's own buffer, not a copy.
  const vyx::Bytes& getBytes() const { return data; }
  size_t length() const { return data->size(); }

 private:
  vyx::Bytes data;
};

}  // namespace ase::types
