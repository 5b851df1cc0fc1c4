/*
 * Reads and writes one palette colour: a 16-bit flags word, four colour bytes and, when flag bit 1
 * is set, a name. That bit, not whether name holds a value, decides whether a name is read,
 * written and counted by byteSize.
 */
#include "ase/chunks/PaletteEntry.h"

namespace ase::chunks {

PaletteEntry::PaletteEntry(std::optional<std::string> name_, std::optional<int32_t> color) {
  if (name_) {
    flags |= 1;
    name = std::move(name_);
  }
  if (color) {
    // Shifting as unsigned avoids sign trouble; e.g. 0xFF8000C0 gives red 255, green 128, blue 0
    // and alpha 192.
    auto bits = static_cast<uint32_t>(*color);
    red = static_cast<int32_t>(bits >> 24);
    green = static_cast<int32_t>((bits >> 16) & 0xFF);
    blue = static_cast<int32_t>((bits >> 8) & 0xFF);
    alpha = static_cast<int32_t>(bits & 0xFF);
  }
}

PaletteEntry PaletteEntry::fromBytes(std::span<const uint8_t> bytes) {
  types::BytesInput input(bytes);
  return read(input);
}

PaletteEntry PaletteEntry::read(types::BytesInput& input) {
  PaletteEntry entry;
  entry.flags = input.readUInt16();
  entry.red = input.readByte();
  entry.green = input.readByte();
  entry.blue = input.readByte();
  entry.alpha = input.readByte();
  // The input is left just after the name, so PaletteChunk reads the next entry from the same
  // input.
  if (entry.get_hasName()) entry.name = input.readString();
  return entry;
}

vyx::Bytes PaletteEntry::toBytes(types::BytesOutput* output) const {
  types::BytesOutput own;
  types::BytesOutput& out = output ? *output : own;
  out.writeUInt16(flags);
  out.writeByte(red);
  out.writeByte(green);
  out.writeByte(blue);
  out.writeByte(alpha);
  // With the flag set and no name held, an empty name is written, which matches byteSize.
  if (get_hasName()) out.writeString(name.value_or(""));
  return out.getBytes();
}

int64_t PaletteEntry::byteSize() const {
  // e.g. with the flag set and the name "Red", this gives 6 + 2 + 3 = 11.
  return get_hasName() ? SIZE + 2 + static_cast<int64_t>(name.value_or("").size()) : SIZE;
}

std::string PaletteEntry::toString() const {
  return "R: " + std::to_string(red) + " G: " + std::to_string(green) + " B: " + std::to_string(blue) +
         " A: " + std::to_string(alpha);
}

bool PaletteEntry::set_hasName(bool value) {
  // Only bit 1 changes; the other flag bits are kept.
  flags = value ? (flags | 1) : (flags & ~1);
  return value;
}

}  // namespace ase::chunks
