// rom_generator <art folder> <output .cpp> [<container .bin>]
// Builds an indexed Aseprite document of every art source listed in <art folder>/rom.order, turns
// each into its ROM chunks with the builders, writes the container (magic, then the records in
// the listed order), and emits it as the built-in ROM text: hexadecimal of its zlib stream, encoded
// with zopfli and padded with empty blocks to exactly 3,336 bytes. Fails when it cannot.
#include <zlib.h>
#include <zopfli/deflate.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "GamePalette.h"
#include "ase/Ase.h"
#include "ase/Cel.h"
#include "ase/Frame.h"
#include "tools/ArtSource.h"
#include "vyx/Error.h"
#include "vyx/Trace.h"
#include "vyx/rom/FontChunk.h"
#include "vyx/rom/Rom.h"
#include "vyx/rom/SpriteChunk.h"
#include "vyx/rom/TilemapChunk.h"
#include "vyx/rom/TilesetChunk.h"

namespace {

// The game's palette, so the documents show as the game shows them.

// The document palette holds RGBA values.
std::vector<int32_t> rgbaPalette() {
  std::vector<int32_t> rgba;
  rgba.reserve(GAME_PALETTE.size());
  for (int32_t rgb : GAME_PALETTE) rgba.push_back(static_cast<int32_t>((static_cast<uint32_t>(rgb) << 8) | 0xFFu));
  return rgba;
}

vyx::Bytes toDocument(const tools::ArtSource& art) {
  auto doc = ase::Ase::create(art.width, art.height, 8, rgbaPalette());
  if (art.gridWidth > 0) {
    doc->header->gridWidth = art.gridWidth;
    doc->header->gridHeight = art.gridHeight;
  }
  doc->addLayer(art.name);
  for (size_t i = 0; i < art.frames.size(); ++i) {
    auto frame = i == 0 ? doc->get_firstFrame() : doc->addFrame(false, art.frames[i].durationMs);
    frame->set_duration(art.frames[i].durationMs);
    auto cel = frame->createCel(0, art.width, art.height, 0, 0);
    cel->setPixelData(vyx::makeBytes(art.frames[i].pixels), art.width, art.height);
  }
  return doc->toBytes();
}

void appendChunks(const tools::ArtSource& art, vyx::ByteVector& out) {
  auto bytes = toDocument(art);
  switch (art.kind) {
    case tools::ArtKind::Tileset:
      vyx::rom::TilesetChunk::fromAseprite(bytes, art.name)->write(out);
      break;
    case tools::ArtKind::Tilemap: {
      auto built = vyx::rom::TilemapChunk::fromAseprite(bytes, art.name);
      built.tilesetChunk->write(out);
      built.tilemapChunk->write(out);
      break;
    }
    case tools::ArtKind::Sprite:
      vyx::rom::SpriteChunk::fromAseprite(bytes, art.name)->write(out);
      break;
    case tools::ArtKind::Font: {
      // Tile k must stay character k: a blank glyph would be dropped and shift every later one.
      auto glyphs = vyx::rom::TilesetChunk::fromAseprite(bytes, "font:" + art.name, false);
      auto count = glyphs->getTileset()->get_numTiles();
      if (count != static_cast<int32_t>(art.characters().size())) {
        throw std::runtime_error("font " + art.name + ": " + std::to_string(count) + " non-blank glyphs for " +
                                 std::to_string(art.characters().size()) + " characters");
      }
      glyphs->write(out);
      vyx::rom::FontChunk::fromBytes(vyx::makeBytes(vyx::ByteVector(art.chars.begin(), art.chars.end())), art.name)
          ->write(out);
      break;
    }
  }
}

std::vector<std::filesystem::path> listed(const std::filesystem::path& folder) {
  std::ifstream in(folder / "rom.order");
  if (!in) throw std::runtime_error("cannot read " + (folder / "rom.order").string());
  std::vector<std::filesystem::path> paths;
  std::string line;
  while (std::getline(in, line)) {
    auto end = line.find_last_not_of(" \t\r");
    if (end == std::string::npos || line[0] == '#') continue;
    paths.push_back(folder / line.substr(0, end + 1));
  }
  return paths;
}

// The size the built-in ROM's zlib stream must have: its start-up trace shows it.
constexpr size_t STREAM_SIZE = 3336;

// Deflate's bit order: least significant bit first, bp the next free bit of the last byte (0: a
// new byte starts), the same bit pointer the zopfli encoder takes and leaves.
struct BitWriter {
  vyx::ByteVector& out;
  unsigned char bp = 0;
  void bits(unsigned value, int count) {
    for (int i = 0; i < count; ++i) {
      if (bp == 0) out.push_back(0);
      out.back() = static_cast<uint8_t>(out.back() | (((value >> i) & 1u) << bp));
      bp = static_cast<unsigned char>((bp + 1) & 7);
    }
  }
  // An empty block of fixed codes: its header and the end-of-block code, 10 bits.
  void emptyFixedBlock(bool final) {
    bits(final ? 1 : 0, 1);
    bits(1, 2);
    bits(0, 7);
  }
  // An empty stored block: its header, up to the next byte, length 0 and its complement.
  void emptyStoredBlock() {
    bits(0, 3);
    bp = 0;
    out.insert(out.end(), {0x00, 0x00, 0xFF, 0xFF});
  }
};

// zlib header 0x78 0xDA, the data as non-final blocks from zopfli, then empty blocks that pad the
// stream to exactly size bytes, an empty final block and the Adler-32 of the data.
vyx::ByteVector zlibStreamOfSize(const vyx::ByteVector& raw, size_t size) {
  ZopfliOptions options;
  ZopfliInitOptions(&options);
  options.numiterations = 100;
  unsigned char* deflated = nullptr;
  size_t deflatedSize = 0;
  unsigned char bp = 0;
  ZopfliDeflate(&options, 2, 0, raw.data(), raw.size(), &bp, &deflated, &deflatedSize);
  vyx::ByteVector head{0x78, 0xDA};
  head.insert(head.end(), deflated, deflated + deflatedSize);
  std::free(deflated);
  const uLong adler = adler32(adler32(0L, Z_NULL, 0), raw.data(), static_cast<uInt>(raw.size()));

  // Padding that lands on the size: 10-bit fixed blocks before and after byte-aligned stored blocks
  // of five bytes each; between them every byte count from a few bytes up is reached.
  auto padded = [&](int fixedBefore, size_t stored, int fixedAfter) {
    vyx::ByteVector stream = head;
    BitWriter w{stream, bp};
    for (int i = 0; i < fixedBefore; ++i) w.emptyFixedBlock(false);
    for (size_t i = 0; i < stored; ++i) w.emptyStoredBlock();
    for (int i = 0; i < fixedAfter; ++i) w.emptyFixedBlock(false);
    w.emptyFixedBlock(true);
    for (int shift = 24; shift >= 0; shift -= 8) stream.push_back(static_cast<uint8_t>(adler >> shift));
    return stream;
  };
  const size_t unpadded = padded(0, 0, 0).size();
  if (unpadded > size) {
    throw std::runtime_error("the ROM compresses to " + std::to_string(unpadded) + " bytes, more than " +
                             std::to_string(size));
  }
  for (size_t stored = 0; stored <= (size - unpadded) / 5 + 1; ++stored) {
    for (int before = 0; before < 8; ++before) {
      for (int after = 0; after < 8; ++after) {
        auto stream = padded(before, stored, after);
        if (stream.size() == size) return stream;
      }
    }
  }
  throw std::runtime_error("no padding gives a stream of " + std::to_string(size) + " bytes");
}

void writeFile(const std::string& path, const std::string& text) {
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + tmp);
  }
  std::filesystem::rename(tmp, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: rom_generator <art folder> <output .cpp> [<container .bin>]\n";
    return 2;
  }
  try {
    vyx::setTraceSink([](const std::string&) {});
    vyx::ByteVector container{0x4D, 0x4F, 0x52, 0x56};
    for (const auto& path : listed(argv[1])) appendChunks(tools::ArtSource::load(path), container);
    // The engine must read back what was written.
    vyx::rom::Rom::fromBytes(vyx::makeBytes(container));
    auto packed = zlibStreamOfSize(container, STREAM_SIZE);
    if (*vyx::rom::Rom::inflate(packed) != container) throw std::runtime_error("the padded stream inflates wrongly");

    std::ostringstream cpp;
    cpp << "// Generated by rom_generator from assets/art: " << container.size() << " bytes, " << packed.size()
        << " compressed. Do not edit.\n#include \"Source/BuiltinRom.h\"\n\n"
        << "const char* const BUILTIN_ROM_HEX =\n";
    static const char* digits = "0123456789abcdef";
    for (size_t i = 0; i < packed.size(); i += 48) {
      cpp << "    \"";
      for (size_t k = i; k < std::min(packed.size(), i + 48); ++k)
        cpp << digits[packed[k] >> 4] << digits[packed[k] & 15];
      cpp << "\"\n";
    }
    cpp << "    ;\nconst size_t BUILTIN_ROM_HEX_LENGTH = " << packed.size() * 2 << ";\n";
    writeFile(argv[2], cpp.str());
    if (argc > 3) writeFile(argv[3], std::string(container.begin(), container.end()));
  } catch (const std::exception& e) {
    std::cerr << "rom_generator: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
