#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "ase/Ase.h"
#include "ase/Cel.h"
#include "ase/Frame.h"
#include "ase/Layer.h"
#include "ase/types/ReaderLimits.h"
#include "support/Errors.h"
#include "vyx/Error.h"
#include "vyx/rom/DataChunk.h"
#include "vyx/rom/FontChunk.h"
#include "vyx/rom/SpriteChunk.h"
#include "vyx/rom/TilemapChunk.h"
#include "vyx/rom/TilesetChunk.h"
#include "vyx/rom/tools/AseTools.h"

using vyx::ByteVector;
using vyx::rom::TilesetChunk;

using testing_support::errorOf;

namespace {
// An indexed document of one layer whose cel covers it; pixel (x, y) = paint(x, y).
template <class Paint>
std::shared_ptr<ase::Ase> document(int w, int h, int grid, Paint paint, int colorDepth = 8) {
  auto doc = ase::Ase::create(w, h, colorDepth);
  doc->header->gridWidth = grid;
  doc->header->gridHeight = grid;
  doc->addLayer();
  auto cel = doc->get_firstFrame()->createCel(0, w, h, 0, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) cel->setPixel(x, y, paint(x, y));
  }
  return doc;
}

ByteVector payloadHead(const vyx::rom::RomChunk& c, size_t n) {
  return ByteVector(c.data->begin(), c.data->begin() + static_cast<long>(n));
}

// Tiles A, blank, A, B in cut order on a 32 × 8 document with a 8-pixel grid.
auto abab = [](int x, int) {
  int t = x / 8;
  return t == 1 ? 0 : t == 3 ? 2 : 1;
};
}  // namespace

TEST(ChunkBuilders, TilesetDropsBlanksAndRepeats) {
  auto bytes = document(32, 8, 8, abab)->toBytes();
  auto deduped = TilesetChunk::fromAseprite(bytes, "t");
  EXPECT_EQ(deduped->chunkType, 1);
  EXPECT_EQ(payloadHead(*deduped, 6), (ByteVector{8, 8, 2, 0, 0, 0}));
  auto tiles = deduped->getTileset();
  ASSERT_EQ(tiles->get_numTiles(), 2);
  EXPECT_EQ(*tiles->tiles[0]->indecies, ByteVector(64, 1));
  EXPECT_EQ(*tiles->tiles[1]->indecies, ByteVector(64, 2));
  auto all = TilesetChunk::fromAseprite(bytes, "t", false);
  EXPECT_EQ(payloadHead(*all, 6), (ByteVector{8, 8, 3, 0, 0, 0}));
  EXPECT_EQ(all->data->size(), 6u + 3 * 64);
}

TEST(ChunkBuilders, TilesAreCutRowByRowAndPartialTilesIgnored) {
  // A 20 × 20 document on an 8-pixel grid: 2 × 2 tiles, each numbered by its position.
  auto bytes = document(20, 20, 8, [](int x, int y) { return 1 + (x / 8) + 2 * (y / 8); })->toBytes();
  auto tiles = TilesetChunk::fromAseprite(bytes, "t")->getTileset();
  ASSERT_EQ(tiles->get_numTiles(), 2 * 2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ((*tiles->tiles[static_cast<size_t>(i)]->indecies)[0], i + 1);
}

TEST(ChunkBuilders, TilemapNumbersTheFirstEqualTile) {
  auto built = vyx::rom::TilemapChunk::fromAseprite(document(32, 8, 8, abab)->toBytes(), "ui");
  EXPECT_EQ(built.tilesetChunk->name, "ui");
  EXPECT_EQ(built.tilemapChunk->name, "ui");
  ByteVector expected{2, 'u', 'i', 4, 0, 0, 0, 1, 0, 0, 0};
  for (int n : {1, 0, 1, 2}) expected.insert(expected.end(), {static_cast<uint8_t>(n), 0, 0, 0, 0});
  EXPECT_EQ(*built.tilemapChunk->data, expected);
  auto map = built.tilemapChunk->getTilemap(built.tilesetChunk->getTileset());
  EXPECT_EQ(map->get(3, 0)->index, 2);
}

TEST(ChunkBuilders, SpriteFramesAndMerge) {
  auto doc = ase::Ase::create(8, 4, 8);
  doc->addLayer().addLayer();
  auto lower = doc->get_firstFrame()->createCel(0, 8, 4, 0, 0);
  lower->fillIndex(3);
  auto upper = doc->get_firstFrame()->createCel(1, 4, 2, -2, 3);  // cut at the left and bottom edges
  upper->fillIndex(0);
  upper->setPixel(3, 0, 7);
  doc->get_firstFrame()->set_duration(100);
  doc->addFrame(true, 50);
  doc->addFrame(false, 0);
  auto merged = vyx::rom::tools::AseTools::merge(*doc);
  ByteVector row3 = {0, 7, 3, 3, 3, 3, 3, 3};  // the upper cel's 0 pixels cover too
  EXPECT_EQ(ByteVector(merged->begin() + 24, merged->end()), row3);
  doc->layers[1]->set_visible(false);
  EXPECT_EQ((*vyx::rom::tools::AseTools::merge(*doc))[24], 3);
  doc->layers[1]->set_visible(true);
  EXPECT_THROW(vyx::rom::tools::AseTools::merge(*doc, 3), vyx::Error);

  auto chunk = vyx::rom::SpriteChunk::fromAseprite(doc->toBytes(), "s");
  EXPECT_EQ(chunk->chunkType, 3);
  auto sprite = vyx::rom::SpriteChunk("s", chunk->data).getSprite();
  EXPECT_EQ(sprite->width, 8);
  EXPECT_EQ(sprite->height, 4);
  ASSERT_EQ(sprite->frames->size(), 3u);
  EXPECT_EQ((*sprite->frames)[0]->duration, 100);
  EXPECT_EQ((*sprite->frames)[1]->duration, 50);
  EXPECT_EQ((*sprite->frames)[2]->duration, 0);
  EXPECT_EQ((*(*sprite->frames)[1]->data)[25], 7);
  EXPECT_EQ(*(*sprite->frames)[2]->data, ByteVector(32, 0));
}

TEST(ChunkBuilders, Refusals) {
  auto one = [](int, int) { return 1; };
  auto rgba = document(8, 8, 8, one, 32)->toBytes();
  EXPECT_EQ(errorOf([&] { TilesetChunk::fromAseprite(rgba, "t"); }), "Only indexed aseprite files are allowed");
  EXPECT_EQ(errorOf([&] { vyx::rom::TilemapChunk::fromAseprite(rgba, "t"); }),
            "Only indexed aseprite files are allowed");
  EXPECT_EQ(errorOf([&] { vyx::rom::SpriteChunk::fromAseprite(rgba, "t"); }),
            "Only indexed aseprite files are supported");
  auto withGrid = [&](int gw, int gh) {
    auto doc = document(16, 16, 8, one);
    doc->header->gridWidth = gw;
    doc->header->gridHeight = gh;
    return doc->toBytes();
  };
  EXPECT_EQ(errorOf([&] { TilesetChunk::fromAseprite(withGrid(300, 8), "t"); }),
            "Tile cannot be larger than 256px for any dimension");
  EXPECT_EQ(errorOf([&] { TilesetChunk::fromAseprite(withGrid(256, 256), "t"); }),
            "Tile cannot be 256px: the tile size is stored in one byte (at most 255)");
  EXPECT_EQ(errorOf([&] { TilesetChunk::fromAseprite(withGrid(8, 4), "t"); }),
            "Invalid data sise for the tile (8 x 8 = 64 bytes expected)");
  EXPECT_EQ(*TilesetChunk::fromAseprite(withGrid(0, 8), "t")->data, (ByteVector{0, 8, 0, 0, 0, 0}));
  EXPECT_EQ(errorOf([&] { vyx::rom::SpriteChunk::fromAseprite(document(256, 1, 8, one)->toBytes(), "s"); }),
            "Sprite of 256x1 pixels: at most 255x255 fits");
  vyx::ByteVector out;
  EXPECT_EQ(errorOf([&] { TilesetChunk::fromAseprite(withGrid(8, 8), std::string(256, 'n'))->write(out); }),
            "Chunk name too long (256 bytes, at most 255)");
}

// No bytes, bytes too short for a header, a header the reader refuses or a body cut short: every
// builder gives the reader's own error.
TEST(ChunkBuilders, WhatTheReaderRefusesGetsItsError) {
  const std::function<void(const vyx::Bytes&)> builders[] = {
      [](const vyx::Bytes& bytes) { TilesetChunk::fromAseprite(bytes, "t"); },
      [](const vyx::Bytes& bytes) { vyx::rom::TilemapChunk::fromAseprite(bytes, "m"); },
      [](const vyx::Bytes& bytes) { vyx::rom::SpriteChunk::fromAseprite(bytes, "s"); },
  };
  const ByteVector good = *document(8, 8, 8, [](int, int) { return 1; })->toBytes();
  ByteVector badMagic = good, badDwords = good;
  badMagic[4] = 0;
  badDwords[20] = 1;
  const ByteVector cases[] = {{},
                              ByteVector(good.begin(), good.begin() + 100),
                              badMagic,
                              badDwords,
                              ByteVector(good.begin(), good.begin() + 140)};
  for (const auto& bytes : cases) {
    SCOPED_TRACE(bytes.size());
    const std::string error = errorOf([&] { ase::Ase::fromBytes(bytes); });
    ASSERT_NE(error, "(no error)");
    for (const auto& build : builders) EXPECT_EQ(errorOf([&] { build(vyx::makeBytes(bytes)); }), error);
  }
  for (const auto& build : builders) EXPECT_EQ(errorOf([&] { build(nullptr); }), "No bytes to read");
}

TEST(ChunkBuilders, WrappedBytesAndRecordLayout) {
  auto bytes = vyx::makeBytes(ByteVector{1, 2, 3, 4, 5, 6});
  auto data = vyx::rom::DataChunk::fromBytes(bytes, "tiles");
  EXPECT_EQ(data->data, bytes);
  vyx::rom::RomChunk tileset(1, "tiles", bytes);
  ByteVector out;
  tileset.write(out);
  EXPECT_EQ(out, (ByteVector{0x01, 0x05, 0x74, 0x69, 0x6C, 0x65, 0x73, 0x06, 0, 0, 0, 1, 2, 3, 4, 5, 6}));
  auto font = vyx::rom::FontChunk::fromBytes(vyx::makeBytes(), "f");
  out.clear();
  font->write(out);
  EXPECT_EQ(out, (ByteVector{4, 1, 'f', 0, 0, 0, 0}));
}

TEST(ChunkBuilders, RefusesToFlattenHugeDocuments) {
  auto huge = ase::Ase::create(65535, 65535, 8);
  EXPECT_EQ(errorOf([&] { vyx::rom::tools::AseTools::merge(*huge); }),
            "Document of 65535x65535 pixels is too large to flatten");
}

// A visible tile map layer's drawing never reaches the flattened image (the reader skips its cels),
// so every builder refuses the document instead of returning chunks without it; hidden, it is no harm.
TEST(ChunkBuilders, RefuseVisibleTileMapLayers) {
  auto doc = document(16, 8, 8, [](int x, int) { return 1 + x % 3; });
  doc->addLayer("Tilemap");
  doc->layers[1]->chunk->layerType = 2;
  const std::string error =
      "Layer 1 ('Tilemap') is a tile map layer, whose cels are not read: only image layers can be flattened";
  auto bytes = doc->toBytes();
  EXPECT_EQ(errorOf([&] { TilesetChunk::fromAseprite(bytes, "t"); }), error);
  EXPECT_EQ(errorOf([&] { vyx::rom::TilemapChunk::fromAseprite(bytes, "t"); }), error);
  EXPECT_EQ(errorOf([&] { vyx::rom::SpriteChunk::fromAseprite(bytes, "s"); }), error);
  doc->layers[1]->set_visible(false);
  EXPECT_EQ(TilesetChunk::fromAseprite(doc->toBytes(), "t")->data->size(), 6u + 2 * 64);

  // A document the editor saved with its drawing on a tile map layer.
  std::ifstream file(std::string(VYX_CORPUS_DIR) + "/tilemap_indexed.aseprite", std::ios::binary);
  auto saved = vyx::makeBytes(ByteVector(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
  EXPECT_NE(errorOf([&] { vyx::rom::TilemapChunk::fromAseprite(saved, "m"); }).find("is a tile map layer"),
            std::string::npos);
}

// A tile map numbers its tiles in 16 bits: a document with 65,536 different tiles is refused before
// its chunk is built, while its tile set, whose count has 32 bits, is built.
TEST(ChunkBuilders, TileMapOfMoreTilesThanItsNumbersHoldIsRefused) {
  const int side = 512;  // 256 × 256 tiles of 2 × 2 pixels
  auto doc = ase::Ase::create(side, side, 8);
  doc->header->gridWidth = 2;
  doc->header->gridHeight = 2;
  doc->addLayer();
  auto pixels = vyx::makeBytes(size_t{side} * side);
  for (int k = 0; k < 65536; ++k) {
    int x = (k % 256) * 2, y = (k / 256) * 2, n = k + 1;
    (*pixels)[y * side + x] = static_cast<uint8_t>(n & 0xFF);
    (*pixels)[y * side + x + 1] = static_cast<uint8_t>(n >> 8 & 0xFF);
    (*pixels)[(y + 1) * side + x] = static_cast<uint8_t>(n >> 16);
  }
  doc->get_firstFrame()->createCel(0, 1, 1)->setPixelData(pixels, side, side);
  auto bytes = doc->toBytes();
  EXPECT_EQ(errorOf([&] { vyx::rom::TilemapChunk::fromAseprite(bytes, "m"); }),
            "Tile map 'm' needs more than 65535 different tiles: its cells number them in 16 bits");
  EXPECT_EQ(TilesetChunk::fromAseprite(bytes, "t")->getTileset()->get_numTiles(), 65536);
}

// The limits given to a builder bound the document it reads and the images it flattens. What the
// read keeps of this document (its one image, frames, chunks and palette) is well below the 12
// images flattened.
TEST(ChunkBuilders, LimitsBoundReadingAndFlattening) {
  auto doc = document(40, 40, 4, [](int x, int y) { return 1 + (x + y) % 5; });
  for (int i = 0; i < 11; ++i) doc->addFrame(false, 40);  // frames without cels: one image to read, 12 to flatten
  auto bytes = doc->toBytes();
  EXPECT_EQ(errorOf([&] {
              vyx::rom::SpriteChunk::fromAseprite(bytes, "s", {1 << 20, 1 << 20, 15000});
            }),
            "Sprite of 12 frames of 40x40 pixels flattens to 19200 bytes (flattenedBytes limit: at most 15000)");
  EXPECT_EQ(vyx::rom::SpriteChunk::fromAseprite(bytes, "s", {1 << 20, 1 << 20, 19200})->data->size(),
            6u + 12 * (4 + 1600));
  EXPECT_EQ(errorOf([&] {
              TilesetChunk::fromAseprite(bytes, "t", true, {1599, 1 << 20});
            }),
            "Cel too large: 40 x 40 pixels x 1 bytes per pixel = 1600 bytes (celBytes limit: at most 1599)");
  EXPECT_THAT(errorOf([&] {
                vyx::rom::TilemapChunk::fromAseprite(bytes, "m", {1600, 1599});
              }),
              testing::MatchesRegex("Document too large: .* \\(documentBytes limit: at most 1599\\)"));
  EXPECT_EQ(vyx::rom::TilemapChunk::fromAseprite(bytes, "m", {1600, 1 << 20}).tilesetChunk->data->size(),
            TilesetChunk::fromAseprite(bytes, "t")->data->size());
}

// Every builder holds the image it flattens the document to, one byte a pixel, against
// flattenedBytes and nothing else: each is refused one byte past the limit with the same rule and
// builds at it, and at the default limits a tile set or tile map of more than 64 Mi pixels builds.
TEST(ChunkBuilders, FlattenedBytesIsTheOneSizeRule) {
  auto bytes = document(40, 40, 8, [](int x, int) { return 1 + x / 8; })->toBytes();
  using Build = std::function<size_t(const ase::types::ReaderLimits&)>;
  struct Case {
    const char* name;
    Build build;
    std::string what;
  };
  const Case cases[] = {
      {"tile set",
       [&](const auto& limits) { return TilesetChunk::fromAseprite(bytes, "t", true, limits)->data->size(); },
       "Document of 40x40 pixels"},
      {"tile map",
       [&](const auto& limits) {
         return vyx::rom::TilemapChunk::fromAseprite(bytes, "m", limits).tilemapChunk->data->size();
       },
       "Document of 40x40 pixels"},
      {"sprite",
       [&](const auto& limits) { return vyx::rom::SpriteChunk::fromAseprite(bytes, "s", limits)->data->size(); },
       "Sprite of 1 frames of 40x40 pixels"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(errorOf([&] {
                c.build({1 << 20, 1 << 20, 1599});
              }),
              c.what + " flattens to 1600 bytes (flattenedBytes limit: at most 1599)");
    EXPECT_GT(c.build({1 << 20, 1 << 20, 1600}), 0u);
  }

  // 8193 × 8193 pixels without a cel: one blank image just over 64 Mi pixels, 512 × 512 blank tiles.
  auto large = ase::Ase::create(8193, 8193, 8)->toBytes();
  EXPECT_EQ(*TilesetChunk::fromAseprite(large, "t")->data, (ByteVector{16, 16, 0, 0, 0, 0}));
  auto map = vyx::rom::TilemapChunk::fromAseprite(large, "m").tilemapChunk->data;
  EXPECT_EQ(map->size(), 10u + 512 * 512 * 5);
  EXPECT_EQ(ByteVector(map->begin(), map->begin() + 10), (ByteVector{1, 'm', 0, 2, 0, 0, 0, 2, 0, 0}));
}
