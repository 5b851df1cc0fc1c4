// Documents made to cost more than their bytes: cels that claim images their streams do not hold,
// many cels at the size limit, streams that inflate past their cel. Each is refused at about the
// cost of its file, which a count of the bytes allocated while it is read shows.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdlib>
#include <new>

#include "ase/Ase.h"
#include "ase/AseTestSupport.h"
#include "ase/Cel.h"
#include "ase/chunks/CelChunk.h"
#include "ase/types/Buffers.h"
#include "ase/types/Zlib.h"
#include "support/Errors.h"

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

// Each block carries its size in front, so that delete can take it off the count.
constexpr size_t HEAD = 16;
void* allocate(size_t size) {
  auto* block = static_cast<unsigned char*>(std::malloc(size + HEAD));
  if (!block) throw std::bad_alloc();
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

// An RGBA document of one frame with a layer and a compressed cel for each stream given, every cel
// claiming width × height pixels.
vyx::Bytes document(int width, int height, const std::vector<vyx::ByteVector>& streams) {
  auto doc = ase::Ase::create(width, height, 32);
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
  std::string error = errorOf([&] { ase::Ase::fromBytes(bytes, limits); });
  return {count.peak(), error};
}

}  // namespace

// A cel that claims 8192 × 8192 RGBA pixels (256 MiB, the default cap) with an empty stream, or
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

// Six cels at the cel cap: the first is read, the second is refused by the document budget before
// its stream is inflated. At the default caps (256 MiB each) that is the first cel's image; here the
// same shape at 1 MiB.
TEST(Hostile, SixCelsAtTheCapExceedTheDocumentBudget) {
  const ase::types::ReaderLimits limits{1 << 20, 1 << 20};
  auto stream = zeros(1 << 20);
  auto bytes = document(512, 512, std::vector<vyx::ByteVector>(6, stream));
  auto outcome = read(bytes, limits);
  EXPECT_EQ(outcome.error,
            "Document too large: its cels decode to 1048576 bytes before a cel of 1048576 bytes "
            "(documentBytes limit: at most 1048576)");
  EXPECT_LT(outcome.peak, int64_t{1 << 20} + 2 * static_cast<int64_t>(bytes->size()) + (256 << 10));
  // Within a budget that holds them all, they read.
  auto read = ase::Ase::fromBytes(bytes, {1 << 20, 6 << 20});
  EXPECT_EQ(read->frames[0]->cel(5)->get_pixelData()->size(), size_t{1} << 20);
  // A cel above the cel cap is refused by its size, before its stream is looked at.
  EXPECT_EQ(errorOf([&] { ase::Ase::fromBytes(document(513, 512, {stream}), limits); }),
            "Cel too large: 513 x 512 pixels x 4 bytes per pixel = 1050624 bytes (celBytes limit: at most 1048576)");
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
  ase::Ase::fromBytes(sevens);
  auto read = ase::Ase::fromBytes(nines);
  const auto& pixels = *read->frames[0]->cel(0)->get_pixelData();
  ASSERT_EQ(pixels.size(), 64u * 64u);
  EXPECT_EQ(pixels[2 * 64 + 3], 9);
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), 64 * 64 - 1);
}

// The compressed streams a document keeps are views into its file buffer: the caller's buffer when
// it is given one, else the one copy of the bytes that the document makes.
TEST(Hostile, CompressedStreamsAreViewsIntoTheFileBuffer) {
  auto doc = ase::Ase::create(4, 4, 8);
  doc->addLayer();
  doc->get_firstFrame()->createCel(0, 4, 4)->fillIndex(3);
  auto bytes = doc->toBytes();
  auto inBuffer = [](const ase::types::SharedBytes& view, const uint8_t* begin, size_t size) {
    return view.data() >= begin && view.data() + view.size() <= begin + size;
  };
  auto shared = ase::Ase::fromBytes(bytes);
  EXPECT_TRUE(inBuffer(shared->frames[0]->cel(0)->chunk->compressedData, bytes->data(), bytes->size()));
  auto copied = ase::Ase::fromBytes(std::span<const uint8_t>(*bytes));
  EXPECT_FALSE(inBuffer(copied->frames[0]->cel(0)->chunk->compressedData, bytes->data(), bytes->size()));
  EXPECT_EQ(*copied->toBytes(), *bytes);
}
