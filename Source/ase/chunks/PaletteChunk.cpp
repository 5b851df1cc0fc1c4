/*
 * Reads and writes a palette chunk: the palette size, the first and last index, 8 reserved bytes,
 * then one entry per index from first to last. Entries live in a map keyed by index. The size
 * computation and the writer both walk the index range and look up each index, so a gap in the
 * range makes them throw. addEntry extends the range at its end.
 */
#include "ase/chunks/PaletteChunk.h"

#include <string>

#include "ase/types/Footprint.h"
#include "vyx/Error.h"

namespace ase::chunks {

std::shared_ptr<PaletteChunk> PaletteChunk::fromBytes(std::span<const uint8_t> body,
                                                      const types::ReadContext& context) {
  types::BytesInput input(body);
  auto chunk = std::make_shared<PaletteChunk>();
  chunk->paletteSize = input.readInt32();
  chunk->firstColorIndex = input.readInt32();
  chunk->lastColorIndex = input.readInt32();
  input.skip(8);
  // Computed in 64 bits so the count cannot overflow; e.g. first 0 and last 15 give 16, and last
  // one below first gives 0, so the loop reads nothing.
  int64_t count = int64_t{chunk->lastColorIndex} - chunk->firstColorIndex + 1;
  input.requireItems(count, PaletteEntry::SIZE);
  if (count > 0) {
    // Only a positive count is booked.
    context.keep(count * types::footprint::node<std::pair<const int32_t, PaletteEntry>>(),
                 "a palette chunk's " + types::counted(count, "entry", "entries"));
  }
  // The index runs in 64 bits so the loop still ends when lastColorIndex is INT32_MAX.
  for (int64_t index = chunk->firstColorIndex; index <= chunk->lastColorIndex; ++index) {
    // Indices rise, so each entry lands at the map's end and the end hint keeps each insert cheap.
    auto entry =
        chunk->entries.emplace_hint(chunk->entries.end(), static_cast<int32_t>(index), PaletteEntry::read(input));
    if (entry->second.name) context.keep(types::footprint::text(*entry->second.name), "a palette entry's name");
  }
  chunk->keepTrailingBytes(input);
  chunk->book(context, types::footprint::shared<PaletteChunk>(), "a palette chunk");
  return chunk;
}

void PaletteChunk::addEntry(PaletteEntry entry) {
  // Incrementing at INT32_MAX would overflow, so it is refused.
  if (lastColorIndex == INT32_MAX) throw vyx::Error(types::BytesOutput::OVERFLOW_ERROR);
  // Replaces an entry already held at that index; on an empty palette the first entry goes to 0.
  entries.insert_or_assign(++lastColorIndex, std::move(entry));
  ++paletteSize;
}

const PaletteEntry& PaletteChunk::entryAt(int64_t index) const {
  auto found = entries.find(static_cast<int32_t>(index));
  if (found == entries.end()) throw vyx::Error("The palette has no entry at index " + std::to_string(index));
  return found->second;
}

int32_t PaletteChunk::getSizeWithoutHeader() const {
  // 20 is three 4-byte ints plus 8 reserved bytes; e.g. two unnamed entries give 32.
  int64_t size = 20;
  for (int64_t index = firstColorIndex; index <= lastColorIndex; ++index) size += entryAt(index).byteSize();
  return bodySize(size);
}

vyx::Bytes PaletteChunk::toBytes(types::BytesOutput* output) {
  types::BytesOutput own;
  types::BytesOutput& out = output ? *output : own;
  writeHeaderBytes(out);
  out.writeInt32(paletteSize);
  out.writeInt32(firstColorIndex);
  out.writeInt32(lastColorIndex);
  out.writeZeros(8);
  // A gap cannot be reached here, because writeHeaderBytes has already walked the same indices
  // through getSizeWithoutHeader and thrown before any byte is written.
  for (int64_t index = firstColorIndex; index <= lastColorIndex; ++index) entryAt(index).toBytes(&out);
  writeTrailingBytes(out);
  return out.getBytes();
}

}  // namespace ase::chunks
