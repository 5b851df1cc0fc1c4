// Documents made to cost more than their bytes: cels that claim images their streams do not hold,
// many cels at the size limit, streams that inflate past their cel, documents that the ROM builders
// cannot build. Each is refused at about the cost of its file, which a count of the bytes allocated
// while it is read shows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <regex>
#include <string>

#include "ase/Ase.h"
#include "ase/AseTestSupport.h"
#include "ase/Cel.h"
#include "ase/chunks/CelChunk.h"
#include "ase/types/Buffers.h"
#include "ase/types/Zlib.h"
#include "support/Errors.h"
#include "vyx/rom/SpriteChunk.h"
#include "vyx/rom/TilemapChunk.h"
#include "vyx/rom/TilesetChunk.h"

namespace {

// Bytes allocated through operator new on this thread while a PeakCount lives, and their peak.
struct Counter {
  bool on = false;
  int64_t live = 0, peak = 0;
};
thread_local Counter counter;

struct PeakCount {
  PeakCount() { counter = {true, 0, 0}; }
  ~PeakCount() { counter.on = false; }
  int64_t peak() const { return counter.peak; }
};

// Each block carries its size in front, so that delete can take it off the count. A block counts as
// the C library's allocator holds it without that head: its size and a word, in steps of 16 bytes,
// 32 at least.
constexpr size_t HEAD = 16;
void* allocate(size_t asked) {
  auto* block = static_cast<unsigned char*>(std::malloc(asked + HEAD));
  if (!block) throw std::bad_alloc();
  size_t size = std::max<size_t>(32, (asked + 8 + 15) / 16 * 16);
  *reinterpret_cast<size_t*>(block) = size;
  block[sizeof(size_t)] = counter.on ? 1 : 0;
  if (counter.on) {
    counter.live += static_cast<int64_t>(size);
    if (counter.live > counter.peak) counter.peak = counter.live;
  }
  return block + HEAD;
}
void release(void* p) noexcept {
  if (!p) return;
  auto* block = static_cast<unsigned char*>(p) - HEAD;
  if (block[sizeof(size_t)] && counter.on) counter.live -= static_cast<int64_t>(*reinterpret_cast<size_t*>(block));
  std::free(block);
}

}  // namespace

void* operator new(size_t size) { return allocate(size); }
void* operator new[](size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, size_t) noexcept { release(p); }
void operator delete[](void* p, size_t) noexcept { release(p); }

namespace {

using testing_support::errorOf;
using testing_support::hex;

// A document of one frame, RGBA unless told, with a layer and a compressed cel for each stream given,
// every cel claiming width × height pixels.
vyx::Bytes document(int width, int height, const std::vector<vyx::ByteVector>& streams, int colorDepth = 32) {
  auto doc = ase::Ase::create(width, height, colorDepth);
  for (size_t i = 0; i < streams.size(); ++i) doc->addLayer();
  for (size_t i = 0; i < streams.size(); ++i) {
    auto cel = std::make_shared<ase::chunks::CelChunk>(true);
    cel->layerIndex = static_cast<int32_t>(i);
    cel->width = width;
    cel->height = height;
    cel->compressedData = vyx::makeBytes(streams[i]);
    doc->get_firstFrame()->addChunk(cel);
  }
  return doc->toBytes();
}

// The zlib stream of size zero bytes, made in pieces so that the zeros are never held at once.
vyx::ByteVector zeros(size_t size) {
  z_stream stream{};
  deflateInit(&stream, 9);
  static const vyx::ByteVector piece(1 << 16, 0);
  vyx::ByteVector out;
  unsigned char buffer[1 << 14];
  size_t left = size;
  int result = Z_OK;
  while (result != Z_STREAM_END) {
    size_t now = std::min(left, piece.size());
    stream.next_in = const_cast<Bytef*>(piece.data());
    stream.avail_in = static_cast<uInt>(now);
    left -= now;
    do {
      stream.next_out = buffer;
      stream.avail_out = sizeof buffer;
      result = deflate(&stream, left == 0 ? Z_FINISH : Z_NO_FLUSH);
      out.insert(out.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
    } while (stream.avail_out == 0);
  }
  deflateEnd(&stream);
  return out;
}

// What reading the bytes costs at its peak, and how it failed.
struct Outcome {
  int64_t peak;
  std::string error;
};
Outcome read(const vyx::Bytes& bytes, const ase::types::ReaderLimits& limits = {}) {
  ase::types::Buffers::clear();
  PeakCount count;
  std::string error = errorOf([&] { ase::Ase::fromBytes(*bytes, limits); });
  return {count.peak(), error};
}

}  // namespace

// A cel that claims 8192 × 8192 RGBA pixels (256 MiB, the default cel cap) with an empty stream, or
// with the stream of an empty image, costs a few kilobytes before it is refused.
TEST(Hostile, EmptyStreamClaimingTheLargestCel) {
  struct Case {
    vyx::ByteVector stream;
    std::string error;
  };
  const Case cases[] = {
      {{}, "Invalid zlib stream: unexpected end"},
      {zeros(0), "Compressed cel data inflates to 0 bytes, short of the cel's size (268435456 bytes)"},
  };
  for (const auto& c : cases) {
    auto bytes = document(8192, 8192, {c.stream});
    SCOPED_TRACE(bytes->size());
    auto outcome = read(bytes);
    EXPECT_EQ(outcome.error, c.error);
    EXPECT_LT(outcome.peak, 16 << 20);
    EXPECT_LT(outcome.peak, int64_t{256} << 10);
  }
}

// At the default limits a document whose one cel is as large as a cel may be reads, holding little
// more than that cel; of six such cels the second is refused before its stream is inflated.
TEST(Hostile, TheLargestCelReadsAtTheDefaultLimits) {
  constexpr int64_t CEL = int64_t{8192} * 8192 * 4;
  const auto stream = zeros(CEL);
  {
    auto bytes = document(8192, 8192, {stream});
    ase::types::Buffers::clear();
    PeakCount count;
    std::shared_ptr<ase::Ase> read;
    EXPECT_EQ(errorOf([&] { read = ase::Ase::fromBytes(*bytes); }), "(no error)");
    ASSERT_TRUE(read);
    const auto& pixels = *read->frames[0]->cel(0)->get_pixelData();
    EXPECT_EQ(static_cast<int64_t>(pixels.size()), CEL);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), CEL);
    EXPECT_LT(count.peak(), 300'000'000);
  }
  auto outcome = read(document(8192, 8192, std::vector<vyx::ByteVector>(6, stream)));
  EXPECT_THAT(outcome.error, testing::MatchesRegex("Document too large: 268435456 bytes for a cel would bring it to "
                                                   "[0-9]+ bytes, after 268435456 bytes of cels and [0-9]+ "
                                                   "bytes of frames and chunks \\(documentBytes limit: at most "
                                                   "335544320\\)"));
  EXPECT_LT(outcome.peak, 300'000'000);
  ase::types::Buffers::clear();
}

// Six cels at the cel cap: the first is read, the second is refused by the document budget before
// its stream is inflated. At the default caps (256 MiB each) that is the first cel's image; here the
// same shape at 1 MiB, with room for the chunks beside the first cel.
TEST(Hostile, SixCelsAtTheCapExceedTheDocumentBudget) {
  const ase::types::ReaderLimits limits{1 << 20, (1 << 20) + (64 << 10)};
  auto stream = zeros(1 << 20);
  auto bytes = document(512, 512, std::vector<vyx::ByteVector>(6, stream));
  auto outcome = read(bytes, limits);
  EXPECT_THAT(outcome.error, testing::MatchesRegex("Document too large: 1048576 bytes for a cel would bring it to "
                                                   "[0-9]+ bytes, after 1048576 bytes of cels and [0-9]+ "
                                                   "bytes of frames and chunks \\(documentBytes limit: at most "
                                                   "1114112\\)"));
  EXPECT_LT(outcome.peak, int64_t{1 << 20} + 2 * static_cast<int64_t>(bytes->size()) + (256 << 10));
  // Within a budget that holds them all, they read.
  auto read = ase::Ase::fromBytes(*bytes, {1 << 20, (6 << 20) + (64 << 10)});
  EXPECT_EQ(read->frames[0]->cel(5)->get_pixelData()->size(), size_t{1} << 20);
  // A cel above the cel cap is refused by its size, before its stream is looked at.
  EXPECT_EQ(errorOf([&] { ase::Ase::fromBytes(*document(513, 512, {stream}), limits); }),
            "Cel too large: 513 x 512 pixels x 4 bytes per pixel = 1050624 bytes (celBytes limit: at most 1048576)");
}

// What the header of a document shows a ROM builder cannot build is refused before any cel is read:
// an RGBA document, an indexed one that flattens one byte past the limit (16384 × 16385 pixels) or
// frames that flatten to more than it. Each file is a few hundred kilobytes at most; reading one of
// the first two would hold 256 MiB, building the sprite 260 MiB.
TEST(Hostile, BuildersRefuseWhatTheHeaderShows) {
  const auto stream = zeros(size_t{1} << 28);  // 8192 × 8192 RGBA pixels, or 16384 × 16384 indexed ones
  const auto rgba = document(8192, 8192, {stream});
  const auto indexed = document(16384, 16385, {stream}, 8);
  auto frames = ase::Ase::create(255, 255, 8);
  for (int i = 1; i < 4200; ++i) frames->addFrame();
  const auto sprite = frames->toBytes();
  using Build = std::function<void(const vyx::Bytes&)>;
  const Build tileset = [](const vyx::Bytes& bytes) { vyx::rom::TilesetChunk::fromAseprite(bytes, "t"); };
  const Build tilemap = [](const vyx::Bytes& bytes) { vyx::rom::TilemapChunk::fromAseprite(bytes, "m"); };
  const Build spriteOf = [](const vyx::Bytes& bytes) { vyx::rom::SpriteChunk::fromAseprite(bytes, "s"); };
  struct Case {
    const char* name;
    const vyx::Bytes& bytes;
    const Build& build;
    std::string error;
  };
  const std::string tooLarge =
      "Document of 16384x16385 pixels flattens to 268451840 bytes (flattenedBytes limit: at most 268435456)";
  const Case cases[] = {
      {"RGBA tile set", rgba, tileset, "Only indexed aseprite files are allowed"},
      {"RGBA tile map", rgba, tilemap, "Only indexed aseprite files are allowed"},
      {"RGBA sprite", rgba, spriteOf, "Only indexed aseprite files are supported"},
      {"tile set too large to flatten", indexed, tileset, tooLarge},
      {"tile map too large to flatten", indexed, tilemap, tooLarge},
      {"sprite too large", indexed, spriteOf, "Sprite of 16384x16385 pixels: at most 255x255 fits"},
      {"sprite of 4200 frames", sprite, spriteOf,
       "Sprite of 4200 frames of 255x255 pixels flattens to 273105000 bytes (flattenedBytes limit: at most "
       "268435456)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ase::types::Buffers::clear();
    PeakCount count;
    EXPECT_EQ(errorOf([&] { c.build(c.bytes); }), c.error);
    EXPECT_LT(count.peak(), 50'000'000);
  }
  ase::types::Buffers::clear();
}

// A stream of 8 MiB of zeros behind a cel of 16 × 16 RGBA pixels is refused one byte past the cel.
TEST(Hostile, StreamThatInflatesPastItsCel) {
  auto bytes = document(16, 16, {zeros(8 << 20)});
  auto outcome = read(bytes);
  EXPECT_EQ(outcome.error, "Compressed cel data inflates past the cel's size (1024 bytes)");
  EXPECT_LT(outcome.peak, 2 * static_cast<int64_t>(bytes->size()) + (256 << 10));
}

// Buffers of documents read before are used again; a new image overwrites every byte of one.
TEST(Hostile, ReusedBuffersHoldOnlyTheNewImage) {
  auto doc = ase::Ase::create(64, 64, 8);
  doc->addLayer();
  auto cel = doc->get_firstFrame()->createCel(0, 64, 64);
  cel->fillIndex(7);
  auto sevens = doc->toBytes();
  cel->fillIndex(0);
  cel->setPixel(3, 2, 9);
  auto nines = doc->toBytes();
  ase::Ase::fromBytes(*sevens);
  auto read = ase::Ase::fromBytes(*nines);
  const auto& pixels = *read->frames[0]->cel(0)->get_pixelData();
  ASSERT_EQ(pixels.size(), 64u * 64u);
  EXPECT_EQ(pixels[2 * 64 + 3], 9);
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), 64 * 64 - 1);
}

// A document keeps its file buffer to itself: a vector moved in is read in place, bytes given as a
// view are copied once, and a shared buffer, which others could change under it, is not taken. What
// the caller does with its buffers after the read, overwriting them with more bytes or freeing them,
// leaves the bytes the document writes unchanged.
template <class Buffer>
concept Readable = requires(Buffer buffer) {
  ase::Ase::fromBytes(std::forward<Buffer>(buffer));
};
static_assert(Readable<const vyx::ByteVector&> && Readable<vyx::ByteVector&&> && !Readable<const vyx::Bytes&> &&
              !Readable<vyx::Bytes&&>);

TEST(Hostile, ADocumentOwnsTheBytesItKeeps) {
  std::ifstream file(std::string(VYX_CORPUS_DIR) + "/blend_normal.aseprite", std::ios::binary);
  const vyx::ByteVector original{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  ASSERT_GT(original.size(), 128u);
  auto firstStream = [](const ase::Ase& document) {
    for (const auto& frame : document.frames) {
      for (const auto& [layer, cel] : frame->cels) {
        if (cel->chunk->compressedData) return cel->chunk->compressedData;
      }
    }
    return ase::types::SharedBytes();
  };
  auto inBuffer = [](const ase::types::SharedBytes& view, const uint8_t* begin, size_t size) {
    return view.data() >= begin && view.data() + view.size() <= begin + size;
  };

  vyx::ByteVector moved = original;
  const uint8_t* movedData = moved.data();
  auto owned = ase::Ase::fromBytes(std::move(moved));
  ASSERT_TRUE(firstStream(*owned));
  EXPECT_TRUE(inBuffer(firstStream(*owned), movedData, original.size()));  // no copy
  moved.assign(2 * original.size(), 0xEE);
  moved = vyx::ByteVector();

  auto shared = vyx::makeBytes(original);
  auto copied = ase::Ase::fromBytes(std::span<const uint8_t>(*shared));
  EXPECT_FALSE(inBuffer(firstStream(*copied), shared->data(), shared->size()));
  *shared = vyx::ByteVector(shared->size(), 0xEE);
  *shared = vyx::ByteVector(2 * original.size(), 0xEE);
  shared.reset();

  EXPECT_EQ(*owned->toBytes(), original);
  EXPECT_EQ(*copied->toBytes(), original);
}

namespace {

using testing_support::chunkBytes;
using testing_support::concat;
using testing_support::le32;

vyx::ByteVector le16(int32_t value) { return {uint8_t(value), uint8_t(value >> 8)}; }
vyx::ByteVector text(size_t length) {
  vyx::ByteVector bytes = le16(static_cast<int32_t>(length));
  bytes.resize(2 + length, 'a');
  return bytes;
}
vyx::ByteVector repeat(const vyx::ByteVector& part, size_t count) {
  vyx::ByteVector all;
  all.reserve(part.size() * count);
  for (size_t i = 0; i < count; ++i) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Whole chunks of one frame and how many they are.
struct RawFrame {
  int64_t count;
  vyx::ByteVector chunks;
};

// An indexed 16 × 16 document of the frames, written byte by byte.
vyx::ByteVector rawDocument(const std::vector<RawFrame>& frames) {
  auto bytes = *ase::Ase::create(16, 16, 8)->toBytes();
  bytes.resize(128);
  bytes[6] = uint8_t(frames.size());
  bytes[7] = uint8_t(frames.size() >> 8);
  for (const auto& frame : frames) {
    auto head = concat({le32(static_cast<int32_t>(16 + frame.chunks.size())), le16(0xF1FA),
                        le16(static_cast<int32_t>(std::min<int64_t>(frame.count, 0xFFFF))), le16(100), le16(0),
                        le32(static_cast<int32_t>(frame.count))});
    bytes.insert(bytes.end(), head.begin(), head.end());
    bytes.insert(bytes.end(), frame.chunks.begin(), frame.chunks.end());
  }
  auto size = le32(static_cast<int32_t>(bytes.size()));
  std::copy(size.begin(), size.end(), bytes.begin());
  return bytes;
}

// A palette chunk of count entries, each with a name of nameLength bytes or none.
vyx::ByteVector palette(int32_t count, size_t nameLength = 0) {
  auto entry = nameLength ? concat({le16(1), {1, 2, 3, 255}, text(nameLength)}) : concat({le16(0), {1, 2, 3, 255}});
  return chunkBytes(0x2019,
                    concat({le32(count), le32(0), le32(count - 1), vyx::ByteVector(8, 0), repeat(entry, count)}));
}

vyx::ByteVector userData(size_t textLength) {
  return chunkBytes(0x2020, textLength ? concat({le32(1), text(textLength)}) : le32(0));
}

vyx::ByteVector layerChunk() {
  return chunkBytes(0x2004, concat({le16(3), le16(0), le16(0), le16(0), le16(0), le16(0), {255, 0, 0, 0}, text(24)}));
}

// A tags chunk of count tags, each named.
vyx::ByteVector tags(int32_t count) {
  auto tag = concat({le16(0), le16(0), {0}, vyx::ByteVector(8, 0), {1, 2, 3, 0}, text(24)});
  return chunkBytes(0x2018, concat({le16(count), vyx::ByteVector(8, 0), repeat(tag, static_cast<size_t>(count))}));
}

// A slice chunk of count keys.
vyx::ByteVector slice(int32_t count) {
  auto key = concat({le32(0), le32(0), le32(0), le32(8), le32(8)});
  return chunkBytes(0x2022, concat({le32(count), le32(0), le32(0), text(4), repeat(key, static_cast<size_t>(count))}));
}

// What a read of the bytes holds at its end, the document alive, and how it failed.
Outcome kept(const vyx::ByteVector& bytes, const ase::types::ReaderLimits& limits = {}) {
  ase::types::Buffers::clear();
  PeakCount count;
  std::shared_ptr<ase::Ase> document;
  std::string error = errorOf([&] { document = ase::Ase::fromBytes(bytes, limits); });
  return {counter.live, error};
}

}  // namespace

// Documents whose frames, chunks and entries cost far more to keep than their bytes. What the read
// keeps of each is booked against the document budget: a budget of the bytes the whole document
// holds reads it, one of three quarters of them refuses it, having held no more than that budget
// beyond the file on the way.
TEST(Hostile, EveryChunkKeptCountsAgainstTheDocumentBudget) {
  constexpr int32_t N = 20000;
  auto frames = std::vector<RawFrame>(N, RawFrame{1, userData(0)});
  vyx::ByteVector linked;
  for (int32_t i = 0; i < N; ++i) {
    auto cel = chunkBytes(0x2005, concat({le16(i), le16(0), le16(0), {255}, le16(1), vyx::ByteVector(7, 0), le16(0)}));
    linked.insert(linked.end(), cel.begin(), cel.end());
  }
  auto layer = layerChunk();
  struct Case {
    const char* name;
    vyx::ByteVector bytes;
  };
  const Case cases[] = {
      {"user data chunks", rawDocument({{N, repeat(userData(0), N)}})},
      {"user data chunks with texts", rawDocument({{N, repeat(userData(40), N)}})},
      {"palette entries", rawDocument({{1, palette(N)}})},
      {"named palette entries", rawDocument({{1, palette(N, 24)}})},
      {"layers", rawDocument({{N, repeat(layer, N)}})},
      {"linked cels", rawDocument({{N, linked}})},
      {"tags", rawDocument({{1, tags(N)}})},
      {"slice keys", rawDocument({{1, slice(N)}})},
      {"old palette packets",
       rawDocument({{1, chunkBytes(0x0004, concat({le16(N), repeat(vyx::ByteVector{0, 1, 1, 2, 3}, N)}))}})},
      {"frames", rawDocument(frames)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto whole = kept(c.bytes);
    ASSERT_EQ(whole.error, "(no error)");
    auto file = static_cast<int64_t>(c.bytes.size());
    EXPECT_GT(whole.peak, 2 * file);
    EXPECT_EQ(kept(c.bytes, {1 << 20, whole.peak * 5 / 4}).error, "(no error)");
    const int64_t budget = whole.peak * 3 / 4;
    ase::types::Buffers::clear();
    PeakCount count;
    std::string error = errorOf([&] { ase::Ase::fromBytes(c.bytes, {1 << 20, budget}); });
    EXPECT_THAT(error, testing::MatchesRegex("Document too large: [0-9]+ bytes for .* would bring it to [0-9]+ bytes"
                                             "(, after [0-9]+ bytes of frames and chunks)? \\(documentBytes limit: "
                                             "at most " +
                                             std::to_string(budget) + "\\)"));
    EXPECT_LT(count.peak(), budget + file + (256 << 10));
  }
}

// A million user data chunks (10 MB) and a palette of 2^20 entries (6 MB) keep some hundred
// megabytes each when read; within a 64 MiB document budget they are refused, holding at most that
// budget beyond the file.
TEST(Hostile, AMillionChunksOrEntriesStayWithinTheDocumentBudget) {
  const ase::types::ReaderLimits limits{64 << 20, 64 << 20};
  const vyx::ByteVector documents[] = {rawDocument({{1 << 20, repeat(userData(0), 1 << 20)}}),
                                       rawDocument({{1, palette(1 << 20)}})};
  for (const auto& bytes : documents) {
    ase::types::Buffers::clear();
    PeakCount count;
    std::string error = errorOf([&] { ase::Ase::fromBytes(bytes, limits); });
    EXPECT_THAT(error, testing::StartsWith("Document too large: "));
    EXPECT_THAT(error, testing::EndsWith("(documentBytes limit: at most 67108864)"));
    EXPECT_LT(count.peak(), int64_t{64 << 20} + static_cast<int64_t>(bytes.size()) + (1 << 20));
  }
}

// Read with a budget that ends where the previous refusal's total did, a document is refused at each
// thing it keeps in turn. Every refusal states the bytes it refuses, the total they bring the document
// to, what was kept before them and the limit, and these add up; it names what it refuses in words
// that read right for one.
TEST(Hostile, EachRefusalAddsUpAndNamesWhatItRefuses) {
  const auto bytes = rawDocument({{4, concat({layerChunk(), palette(1), tags(1), slice(1)})}});
  const std::regex refusal("Document too large: ([0-9]+) bytes for (.+) would bring it to .*");
  std::vector<std::string> refused;
  int64_t budget = 0;
  for (std::string error; (error = errorOf([&] { ase::Ase::fromBytes(bytes, {1 << 20, budget}); })) != "(no error)";) {
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(error, parts, refusal)) << error;
    const int64_t adds = std::stoll(parts[1]);
    const std::string total = std::to_string(budget + adds), before = std::to_string(budget);
    ASSERT_EQ(error, "Document too large: " + parts[1].str() + " bytes for " + parts[2].str() + " would bring it to " +
                         total + " bytes" + (budget ? ", after " + before + " bytes of frames and chunks" : "") +
                         " (documentBytes limit: at most " + before + ")");
    ASSERT_GT(adds, 0);
    refused.push_back(parts[2]);
    budget += adds;
  }
  EXPECT_THAT(refused, testing::IsSupersetOf({"a frame", "a chunk's places in its frame", "a layer chunk",
                                              "a palette chunk's 1 entry", "a tags chunk's 1 tag", "a tag's name",
                                              "a slice chunk's 1 key", "the views of its 1 layer"}));
}
