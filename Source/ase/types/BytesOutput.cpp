/*
 * Appends little-endian values, low byte first, to the output's own buffer. Each range check
 * throws before any byte is written, so a refused value leaves the output as it was.
 */
#include "ase/types/BytesOutput.h"

#include <cmath>

#include "vyx/Error.h"

namespace ase::types {

// Only the low 8 bits are kept: 256 writes 00 and -1 writes FF.
void BytesOutput::writeByte(int32_t value) { data->push_back(static_cast<uint8_t>(value & 0xFF)); }

void BytesOutput::writeInt16(int32_t value) {
  // For example, -2 writes FE FF.
  if (value < -0x8000 || value > 0x7FFF) throw vyx::Error(OVERFLOW_ERROR);
  writeByte(value);
  writeByte(value >> 8);
}

void BytesOutput::writeUInt16(int32_t value) {
  if (value < 0 || value > 0xFFFF) throw vyx::Error(OVERFLOW_ERROR);
  writeByte(value);
  writeByte(value >> 8);
}

void BytesOutput::writeInt24(int32_t value) {
  // For example, -1 writes FF FF FF, which readInt24 reads back as -1.
  if (value < -0x800000 || value > 0x7FFFFF) throw vyx::Error(OVERFLOW_ERROR);
  writeByte(value);
  writeByte(value >> 8);
  writeByte(value >> 16);
}

void BytesOutput::writeInt32(int32_t value) {
  auto bits = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) data->push_back(static_cast<uint8_t>(bits >> shift));
}

void BytesOutput::writeFixed(double value) {
  double scaled = std::round(value * 65536.0);
  // The negated comparison also refuses NaN. For example, 1.5 scales to 98304.
  if (!(scaled >= -2147483648.0 && scaled <= 2147483647.0)) throw vyx::Error(OVERFLOW_ERROR);
  writeInt32(static_cast<int32_t>(scaled));
}

void BytesOutput::writeString(std::string_view text) {
  // A text over 65535 bytes throws before its count is written.
  if (text.size() > 0xFFFF) throw vyx::Error(OVERFLOW_ERROR);
  writeUInt16(static_cast<int32_t>(text.size()));
  writeBytes({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

void BytesOutput::writeBytes(std::span<const uint8_t> bytes) { data->insert(data->end(), bytes.begin(), bytes.end()); }

void BytesOutput::writeZeros(size_t count) { data->insert(data->end(), count, 0); }

}  // namespace ase::types
