/*
 * Reads and writes the fixed 128-byte file header field by field, in file order, with toBytes
 * mirroring fromBytes. The layout is 18 bytes of size and format fields, the speed, two zero
 * DWORDs, the palette and grid fields, then 84 reserved bytes. toString lists the fields.
 */
#include "ase/AseHeader.h"

#include "ase/types/BytesInput.h"
#include "vyx/Error.h"

namespace ase {

std::shared_ptr<AseHeader> AseHeader::fromBytes(std::span<const uint8_t> bytes) {
  types::BytesInput input(bytes);
  auto header = std::make_shared<AseHeader>();
  header->fileSize = input.readInt32();
  header->magic = input.readUInt16();
  // Checked before any other field, so input of another format stops here.
  if (header->magic != ASEPRITE_MAGIC) throw vyx::Error("Invalid magic number (should be 0xA5E0)");
  header->frames = input.readUInt16();
  header->width = input.readUInt16();
  header->height = input.readUInt16();
  header->colorDepth = input.readUInt16();
  header->flags = input.readInt32();
  header->speed = input.readUInt16();
  // The second DWORD is read only when the first is zero; either one being nonzero fails.
  if (input.readInt32() != 0 || input.readInt32() != 0) throw vyx::Error("DWORDs at 20 and 24 should be zero");
  header->paletteEntry = input.readByte();
  input.skip(3);
  header->colorsNumber = input.readUInt16();
  header->pixelWidth = input.readByte();
  header->pixelHeight = input.readByte();
  header->gridX = input.readInt16();
  header->gridY = input.readInt16();
  header->gridWidth = input.readUInt16();
  header->gridHeight = input.readUInt16();
  // The 84 reserved bytes bring the header to 128.
  input.skip(84);
  return header;
}

vyx::Bytes AseHeader::toBytes(types::BytesOutput* output) {
  types::BytesOutput own;
  types::BytesOutput& out = output ? *output : own;
  // fileSize and frames are written as stored; Ase::toBytes sets them just before.
  out.writeInt32(fileSize);
  out.writeUInt16(magic);
  out.writeUInt16(frames);
  out.writeUInt16(width);
  out.writeUInt16(height);
  out.writeUInt16(colorDepth);
  out.writeInt32(flags);
  out.writeUInt16(speed);
  // Zeros here keep the rule that fromBytes checks, so a written header reads back.
  out.writeInt32(0);
  out.writeInt32(0);
  out.writeByte(paletteEntry);
  out.writeZeros(3);
  out.writeUInt16(colorsNumber);
  out.writeByte(pixelWidth);
  out.writeByte(pixelHeight);
  out.writeInt16(gridX);
  out.writeInt16(gridY);
  out.writeUInt16(gridWidth);
  out.writeUInt16(gridHeight);
  out.writeZeros(84);
  return out.getBytes();
}

// One line per field in file order, each shown as its integer value.
std::string AseHeader::toString() const {
  std::string text = "AseHeader:";
  auto line = [&text](const char* label, int32_t value) {
    text += std::string("\n  ") + label + ": " + std::to_string(value);
  };
  line("fileSize", fileSize);
  line("magic", magic);
  line("frames", frames);
  line("width", width);
  line("height", height);
  line("colorDepth", colorDepth);
  line("flags", flags);
  line("speed", speed);
  line("paletteEntry", paletteEntry);
  line("colorsNumber", colorsNumber);
  line("pixelWidth", pixelWidth);
  line("pixelHeight", pixelHeight);
  line("gridX", gridX);
  line("gridY", gridY);
  line("gridWidth", gridWidth);
  line("gridHeight", gridHeight);
  return text;
}

}  // namespace ase
