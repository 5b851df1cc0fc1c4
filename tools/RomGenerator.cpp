// rom_generator <art folder> <output .cpp> [<container .bin>]
// Builds an indexed Aseprite document of every art source listed in <art folder>/rom.order, turns
// each into its ROM chunks with the builders, writes the container (magic, then the records in
// the listed order), and emits it as the built-in ROM text: hexadecimal of its zlib stream.
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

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
const std::vector<int32_t> kPalette = {0xFFD19D, 0xAEB5BD, 0x4D80C9, 0x054494, 0x511E43, 0x100820, 0x823E2C, 0xE93841,
                                       0xF1892D, 0xFFE947, 0xFFA9A9, 0xEB6C82, 0x7D3EBF, 0x1E8A4C, 0x5AE150};

// The document palette holds RGBA values.
std::vector<int32_t> rgbaPalette() {
  std::vector<int32_t> rgba;
  for (int32_t rgb : kPalette) rgba.push_back(static_cast<int32_t>((static_cast<uint32_t>(rgb) << 8) | 0xFFu));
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

vyx::ByteVector deflate9(const vyx::ByteVector& raw) {
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  vyx::ByteVector out(size);
  if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) {
    throw std::runtime_error("deflate failed");
  }
  out.resize(size);
  return out;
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
    auto packed = deflate9(container);

    std::ostringstream cpp;
    cpp << "// Generated by rom_generator from assets/art: " << container.size() << " bytes, " << packed.size()
        << " compressed. Do not edit.\n#include \"app/BuiltinRom.h\"\n\nnamespace app {\n\n"
        << "const char* const BUILTIN_ROM_HEX =\n";
    static const char* digits = "0123456789abcdef";
    for (size_t i = 0; i < packed.size(); i += 48) {
      cpp << "    \"";
      for (size_t k = i; k < std::min(packed.size(), i + 48); ++k) cpp << digits[packed[k] >> 4] << digits[packed[k] & 15];
      cpp << "\"\n";
    }
    cpp << "    ;\nconst size_t BUILTIN_ROM_HEX_LENGTH = " << packed.size() * 2 << ";\n\n}  // namespace app\n";
    writeFile(argv[2], cpp.str());
    if (argc > 3) writeFile(argv[3], std::string(container.begin(), container.end()));
  } catch (const std::exception& e) {
    std::cerr << "rom_generator: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
