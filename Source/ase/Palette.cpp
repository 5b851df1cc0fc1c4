/*
 * Wraps a palette chunk and packs each entry's channels into one 32-bit colour, in either byte
 * order. Lookups by colour go through entryAt, which throws when the index has no entry.
 */
#include "ase/Palette.h"

#include <initializer_list>
#include <string>

#include "vyx/Error.h"

namespace ase {

namespace {
std::vector<int32_t> colorList(std::initializer_list<uint32_t> colors) {
  std::vector<int32_t> list;
  // The cast keeps the bit pattern, so 0xFFFFFFFF becomes -1.
  for (uint32_t color : colors) list.push_back(static_cast<int32_t>(color));
  return list;
}
}  // namespace

const std::vector<int32_t> Palette::DB32 = colorList({
    0x000000FF, 0x222034FF, 0x45283CFF, 0x663931FF, 0x8F563BFF, 0xDF7126FF, 0xD9A066FF, 0xEEC39AFF,
    0xFBF236FF, 0x99E550FF, 0x6ABE30FF, 0x37946EFF, 0x4B692FFF, 0x524B24FF, 0x323C39FF, 0x3F3F74FF,
    0x306082FF, 0x5B6EE1FF, 0x639BFFFF, 0x5FCDE4FF, 0xCBDBFCFF, 0xFFFFFFFF, 0x9BADB7FF, 0x847E87FF,
    0x696A6AFF, 0x595652FF, 0x76428AFF, 0xAC3232FF, 0xD95763FF, 0xD77BBAFF, 0x8F974AFF, 0x8A6F30FF,
});

Palette::Palette(std::shared_ptr<chunks::PaletteChunk> chunk_, std::optional<std::vector<int32_t>> colors) {
  // A given chunk is used as it stands, and colors is then ignored.
  if (chunk_) {
    chunk = std::move(chunk_);
    return;
  }
  chunk = std::make_shared<chunks::PaletteChunk>(true);
  if (colors) {
    // Each colour is added as one entry, in list order, with no index given.
    for (int32_t color : *colors) chunk->addEntry(chunks::PaletteEntry(std::nullopt, color));
  }
}

chunks::PaletteEntry* Palette::getEntry(int32_t index) const {
  auto found = chunk->entries.find(index);
  // The pointer refers into the chunk's entries, so edits through it change the palette.
  return found == chunk->entries.end() ? nullptr : &found->second;
}

const chunks::PaletteEntry& Palette::entryAt(int32_t index) const {
  auto entry = getEntry(index);
  if (!entry) throw vyx::Error("The palette has no entry at index " + std::to_string(index));
  return *entry;
}

int32_t Palette::getRGBA(int32_t index) const {
  const auto& e = entryAt(index);
  // Each channel is masked to one byte; red 0x12, green 0x34, blue 0x56 and alpha 0xFF give
  // 0x123456FF.
  uint32_t value = (uint32_t(e.red & 0xFF) << 24) | (uint32_t(e.green & 0xFF) << 16) | (uint32_t(e.blue & 0xFF) << 8) |
                   uint32_t(e.alpha & 0xFF);
  return static_cast<int32_t>(value);
}

int32_t Palette::getARGB(int32_t index) const {
  const auto& e = entryAt(index);
  // The same entry gives 0xFF123456 here, with alpha moved to the top byte.
  uint32_t value = (uint32_t(e.alpha & 0xFF) << 24) | (uint32_t(e.red & 0xFF) << 16) | (uint32_t(e.green & 0xFF) << 8) |
                   uint32_t(e.blue & 0xFF);
  return static_cast<int32_t>(value);
}

}  // namespace ase
