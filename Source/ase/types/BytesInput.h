// Little-endian reader over a byte span with a position; every read is checked against the end.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "vyx/Bytes.h"

namespace ase::types {

class BytesInput {
 public:
  static constexpr const char* END_OF_INPUT = "End of input";
  static constexpr const char* OUT_OF_BOUNDS = "Out of bounds";

  explicit BytesInput(std::span<const uint8_t> bytes) : bytes(bytes) {}

  int32_t readByte() { return *take(1); }
  int32_t readInt16() { return static_cast<int16_t>(readUInt16()); }
  int32_t readUInt16() {
    const uint8_t* p = take(2);
    return p[0] | (p[1] << 8);
  }
  // Three bytes, low byte first, sign-extended from bit 23.
  int32_t readInt24();
  int32_t readInt32();
  // A signed 16.16 fixed-point number.
  double readFixed();
  // A text behind an unsigned 16-bit count of its UTF-8 bytes.
  std::string readString();

  // A view of the next length bytes; a negative length is out of bounds.
  std::span<const uint8_t> read(int64_t length);
  // The next length bytes as a new buffer.
  vyx::Bytes readBytes(int64_t length);
  std::span<const uint8_t> readRest();
  void skip(int64_t length) { read(length); }
  // The 32-bit value at the position, without moving it; bytes past the end count as zero.
  int32_t peekInt32() const;
  // Fails with the end-of-input error unless count items of at least itemSize bytes each can follow.
  void requireItems(int64_t count, int64_t itemSize) const;

  int64_t get_position() const { return position; }
  int64_t get_remaining() const { return static_cast<int64_t>(bytes.size()) - position; }

 private:
  const uint8_t* take(int64_t length) {
    if (length < 0 || length > get_remaining()) fail(length);
    const uint8_t* at = bytes.data() + position;
    position += length;
    return at;
  }
  [[noreturn]] static void fail(int64_t length);

  std::span<const uint8_t> bytes;
  int64_t position = 0;
};

}  // namespace ase::types
