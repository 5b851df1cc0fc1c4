// A read position over a byte buffer: little-endian numbers and UTF-8 strings. Reading past the
// end fails with "End of input"; every length is checked against what remains before use.
#pragma once

#include <cstdint>
#include <string>

#include "vyx/Bytes.h"

namespace vyx::rom {

class ByteInput {
 public:
  explicit ByteInput(Bytes bytes) : bytes_(std::move(bytes)) {}

  uint8_t readByte();
  uint16_t readUInt16();
  int32_t readInt32();
  // A UTF-8 string of exactly length bytes.
  std::string readString(int64_t length);
  // Exactly count bytes into a new buffer; a count above what remains fails before allocating.
  Bytes readBytes(int64_t count);
  // Fails unless count bytes remain.
  void require(int64_t count) const;
  // Fails unless count items of itemSize bytes remain; the product is never formed, so it cannot overflow.
  void require(int64_t count, int64_t itemSize) const;

  size_t position() const { return pos_; }
  size_t length() const { return bytes_ ? bytes_->size() : 0; }
  int64_t remaining() const { return static_cast<int64_t>(length() - pos_); }
  bool atEnd() const { return pos_ >= length(); }

 private:
  Bytes bytes_;
  size_t pos_ = 0;
};

}  // namespace vyx::rom
