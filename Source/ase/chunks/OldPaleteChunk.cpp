/*
 * Reads and writes an old palette: a 16-bit packet count, then packets made of a skip byte, a
 * count byte and that many RGB triples. Each count is checked against the bytes left and booked
 * before its list is built. toBytes first checks that every packet holds 1 to 256 colours and that
 * the packet count fits in 16 bits. It then rewrites numPackets and every count byte from the
 * lists.
 */
#include "ase/chunks/OldPaleteChunk.h"

#include "ase/types/Footprint.h"
#include "vyx/Error.h"

namespace ase::chunks {

std::shared_ptr<OldPaleteChunk> OldPaleteChunk::fromBytes(std::span<const uint8_t> body,
                                                          const types::ReadContext& context) {
  types::BytesInput input(body);
  auto chunk = std::make_shared<OldPaleteChunk>();
  chunk->numPackets = input.readUInt16();
  // Checks the count against the remaining body at 2 bytes a packet before anything is reserved.
  input.requireItems(chunk->numPackets, 2);
  context.keep(
      types::footprint::shared<OldPaleteChunk>() + types::footprint::block(chunk->numPackets * int64_t{sizeof(Packet)}),
      "an old palette chunk");
  chunk->packets.reserve(static_cast<size_t>(chunk->numPackets));
  for (int32_t p = 0; p < chunk->numPackets; ++p) {
    Packet packet;
    packet.skipEntries = input.readByte();
    packet.numColors = input.readByte();
    // A count byte of 0 stands for 256 colours, i.e. 768 colour bytes, while numColors keeps the 0
    // as read.
    int32_t count = packet.numColors == 0 ? 256 : packet.numColors;
    input.requireItems(count, 3);
    context.keep(types::footprint::block(count * int64_t{sizeof(Color)}), "an old palette chunk's packet");
    packet.colors.resize(static_cast<size_t>(count));
    for (Color& color : packet.colors) {
      color.red = input.readByte();
      color.green = input.readByte();
      color.blue = input.readByte();
    }
    chunk->packets.push_back(std::move(packet));
  }
  chunk->keepTrailingBytes(input);
  chunk->book(context, 0, "an old palette chunk");
  return chunk;
}

int32_t OldPaleteChunk::getSizeWithoutHeader() const {
  int64_t size = 2;
  // 2 bytes for the packet count, then 2 per packet plus 3 per colour; e.g. one packet of 256
  // colours gives 772.
  for (const Packet& packet : packets) size += 2 + 3 * static_cast<int64_t>(packet.colors.size());
  return bodySize(size);
}

vyx::Bytes OldPaleteChunk::toBytes(types::BytesOutput* output) {
  types::BytesOutput own;
  types::BytesOutput& out = output ? *output : own;
  for (const Packet& packet : packets) {
    // Checked before any byte is written, so a bad packet leaves the output untouched.
    if (packet.colors.empty() || packet.colors.size() > 256) {
      throw vyx::Error("An old palette packet holds 1 to 256 colors");
    }
  }
  if (packets.size() > 0xFFFF) throw vyx::Error(types::BytesOutput::OVERFLOW_ERROR);
  writeHeaderBytes(out);
  numPackets = static_cast<int32_t>(packets.size());
  out.writeUInt16(numPackets);
  for (Packet& packet : packets) {
    // Masking turns 256 colours into a count byte of 0, the form the reader maps back to 256.
    packet.numColors = static_cast<int32_t>(packet.colors.size() & 0xFF);
    out.writeByte(packet.skipEntries);
    out.writeByte(packet.numColors);
    for (const Color& color : packet.colors) {
      out.writeByte(color.red);
      out.writeByte(color.green);
      out.writeByte(color.blue);
    }
  }
  writeTrailingBytes(out);
  return out.getBytes();
}

}  // namespace ase::chunks
