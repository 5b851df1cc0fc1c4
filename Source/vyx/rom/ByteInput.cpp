/*
 * Bounds-checked little-endian reads over a shared buffer. Every read calls require before
 * touching bytes, so pos_ never passes the end, and a failed read leaves the position unchanged.
 */
#include "vyx/rom/ByteInput.h"

#include "vyx/Error.h"

namespace vyx::rom {

void ByteInput::require(int64_t count) const {
  // A negative count is a malformed length and is reported apart from running out of input.
  if (count < 0) throw Error("Outside bounds");
  if (count > remaining()) throw Error("End of input");
}

void ByteInput::require(int64_t count, int64_t itemSize) const {
  if (count < 0 || itemSize < 0) throw Error("Outside bounds");
  // The test divides instead of multiplying: count items fit exactly when count is at most
  // remaining divided by itemSize, rounded down. For example, 10 remaining with 3 items of 4 gives
  // 3 > 2 and fails. An itemSize of 0 always passes.
  if (itemSize > 0 && count > remaining() / itemSize) throw Error("End of input");
}

uint8_t ByteInput::readByte() {
  require(1);
  return (*bytes_)[pos_++];
}

uint16_t ByteInput::readUInt16() {
  require(2);
  // Low byte first: bytes 34 12 give 0x1234.
  uint16_t v = static_cast<uint16_t>((*bytes_)[pos_] | ((*bytes_)[pos_ + 1] << 8));
  pos_ += 2;
  return v;
}

int32_t ByteInput::readInt32() {
  require(4);
  uint32_t v = 0;
  // Assembled from the last byte down in unsigned arithmetic, then cast. Bytes 01 00 00 00 give 1,
  // and FF FF FF FF give -1.
  for (int i = 3; i >= 0; --i) v = (v << 8) | (*bytes_)[pos_ + static_cast<size_t>(i)];
  pos_ += 4;
  return static_cast<int32_t>(v);
}

std::string ByteInput::readString(int64_t length) {
  require(length);
  // Require has already rejected a negative length, so the size_t cast is exact. The bytes are
  // taken as they are, without UTF-8 validation.
  std::string s(reinterpret_cast<const char*>(bytes_->data() + pos_), static_cast<size_t>(length));
  pos_ += static_cast<size_t>(length);
  return s;
}

Bytes ByteInput::readBytes(int64_t count) {
  require(count);
  auto begin = bytes_->begin() + static_cast<std::ptrdiff_t>(pos_);
  auto out = makeBytes(ByteVector(begin, begin + static_cast<std::ptrdiff_t>(count)));
  pos_ += static_cast<size_t>(count);
  return out;
}

}  // namespace vyx::rom
