/*
 * Implements BytesInput's reads on top of take, which checks a length against the remaining bytes
 * before it moves the position. A failed read therefore throws and leaves the position where it
 * was.
 */
#include "ase/types/BytesInput.h"

#include "vyx/Error.h"

namespace ase::types {

// A negative length reports out of bounds; a length past the end reports end of input.
void BytesInput::fail(int64_t length) { throw vyx::Error(length < 0 ? OUT_OF_BOUNDS : END_OF_INPUT); }

int32_t BytesInput::readInt24() {
  const uint8_t* p = take(3);
  int32_t value = p[0] | (p[1] << 8) | (p[2] << 16);
  // Bytes FF FF FF give 0xFFFFFF; bit 23 is set, so the result is 0xFFFFFF - 0x1000000 = -1.
  return (value & 0x800000) ? value - 0x1000000 : value;
}

int32_t BytesInput::readInt32() {
  const uint8_t* p = take(4);
  // Assembled unsigned so that shifting into bit 31 cannot overflow a signed int.
  uint32_t value = uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
  return static_cast<int32_t>(value);
}

// For example, 0x00018000 is 98304 / 65536 = 1.5.
double BytesInput::readFixed() { return readInt32() / 65536.0; }

std::string BytesInput::readString() {
  int32_t length = readUInt16();
  // The length is 0 to 65535; a text that runs past the end throws after its count has been
  // consumed.
  const uint8_t* p = take(length);
  return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(length));
}

std::span<const uint8_t> BytesInput::read(int64_t length) {
  const uint8_t* p = take(length);
  return {p, static_cast<size_t>(length)};
}

vyx::Bytes BytesInput::readBytes(int64_t length) {
  auto view = read(length);
  // Copies the bytes, so the buffer outlives the span being read.
  return vyx::makeBytes(vyx::ByteVector(view.begin(), view.end()));
}

std::span<const uint8_t> BytesInput::readRest() { return read(get_remaining()); }

int32_t BytesInput::peekInt32() const {
  uint32_t value = 0;
  for (int64_t i = 0; i < 4; ++i) {
    int64_t at = position + i;
    if (at < static_cast<int64_t>(bytes.size())) value |= uint32_t{bytes[static_cast<size_t>(at)]} << (8 * i);
  }
  return static_cast<int32_t>(value);
}

void BytesInput::requireItems(int64_t count, int64_t itemSize) const {
  // A count of zero or less always passes. For example, 3 items of 19 bytes need 57 remaining
  // bytes.
  if (count > 0 && count * itemSize > get_remaining()) throw vyx::Error(END_OF_INPUT);
}

}  // namespace ase::types
