// Reading a compressed ROM of the game's shape: inflate and parse about 30 KB.
#include <benchmark/benchmark.h>

#include <zlib.h>

#include "vyx/Trace.h"
#include "vyx/rom/Rom.h"
#include "vyx/rom/RomChunk.h"

namespace {
// Writes v in the chunk's own int32 encoding, so payload integers match the chunk records.
void put32(vyx::ByteVector& out, int32_t v) { vyx::rom::RomChunk::writeInt32(out, v); }
void record(vyx::ByteVector& out, int type, const std::string& name, const vyx::ByteVector& payload) {
  vyx::rom::RomChunk(type, name, vyx::makeBytes(payload)).write(out);
}
// A tile-set payload: two bytes of 8, the tile count, then 64 pixel bytes per tile, each 0 to 10;
// byte 64, for instance, is (448 + 1) % 11 = 9.
vyx::ByteVector tiles(int count) {
  vyx::ByteVector p{8, 8};
  put32(p, count);
  for (int i = 0; i < count * 64; ++i) p.push_back(static_cast<uint8_t>((i * 7 + i / 64) % 11));
  return p;
}
// A sprite payload: width and height as single bytes, so each must stay below 256, the frame
// count, then per frame an int32 100 and w × h pixels of 0 to 12.
vyx::ByteVector sprite(int w, int h, int frames) {
  vyx::ByteVector p{static_cast<uint8_t>(w), static_cast<uint8_t>(h)};
  put32(p, frames);
  for (int f = 0; f < frames; ++f) {
    put32(p, 100);
    for (int i = 0; i < w * h; ++i) p.push_back(static_cast<uint8_t>((i * 3 + f) % 13));
  }
  return p;
}

// The game's ROM shape: four tile sets, a 20 × 18 map, eight sprites, a font.
vyx::ByteVector gameShapedRom() {
  vyx::ByteVector raw{0x4D, 0x4F, 0x52, 0x56};
  record(raw, 1, "tiles", tiles(8));
  record(raw, 1, "score_font", tiles(12));
  record(raw, 1, "ui_bg", tiles(28));
  // The map names the ui_bg record, after its length 5.
  vyx::ByteVector map{5, 'u', 'i', '_', 'b', 'g'};
  put32(map, 20);
  put32(map, 18);
  // 360 = 20 × 18 cells, each a tile byte below 29 followed by four zero bytes.
  for (int i = 0; i < 360; ++i) {
    map.push_back(static_cast<uint8_t>(i % 29));
    map.insert(map.end(), {0, 0, 0, 0});
  }
  record(raw, 2, "ui_bg", map);
  record(raw, 3, "big_laser", sprite(13, 32, 7));
  record(raw, 3, "button", sprite(16, 17, 2));
  record(raw, 3, "logo", sprite(96, 58, 1));
  record(raw, 3, "tank_bullet", sprite(5, 7, 1));
  record(raw, 3, "select", sprite(12, 12, 1));
  record(raw, 3, "laser", sprite(16, 16, 4));
  record(raw, 3, "rockets", sprite(16, 16, 3));
  record(raw, 3, "mega_tank", sprite(112, 30, 1));
  record(raw, 1, "font:russian", tiles(162));
  // One character for each glyph of the 162-tile font above.
  std::string chars(162, 'a');
  record(raw, 4, "russian", vyx::ByteVector(chars.begin(), chars.end()));
  return raw;
}

void BM_ReadGameShapedRom(benchmark::State& state) {
  auto raw = gameShapedRom();
  // compressBound gives the worst-case size; compress2 at level 9 writes the real size back into
  // size, which the resize keeps.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  vyx::ByteVector packed(size);
  compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9);
  packed.resize(size);
  auto bytes = vyx::makeBytes(packed);
  // A silent sink keeps any trace output of the reader out of the timed loop; it is cleared
  // afterwards.
  vyx::setTraceSink([](const std::string&) {});
  for (auto _ : state) benchmark::DoNotOptimize(vyx::rom::Rom::fromBytes(bytes, true));
  vyx::setTraceSink(nullptr);
  // Reports the uncompressed size beside the time.
  state.counters["inflated_bytes"] = static_cast<double>(raw.size());
}
BENCHMARK(BM_ReadGameShapedRom)->Unit(benchmark::kMicrosecond);
}  // namespace
