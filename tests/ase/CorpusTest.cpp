// The documents that the Aseprite editor saved, read and written back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ase/Ase.h"
#include "ase/AseDescribe.h"
#include "ase/AseTestSupport.h"
#include "ase/types/BytesInput.h"

using testing_support::TraceCapture;

namespace {

// A file name paired with the file's whole contents.
struct Document {
  std::string name;
  vyx::ByteVector bytes;
};

// Reads every .aseprite file in VYX_CORPUS_DIR and skips other extensions. It sorts by name so the
// documents run in the same order however the directory lists them.
std::vector<Document> corpus() {
  std::vector<Document> documents;
  for (const auto& entry : std::filesystem::directory_iterator(VYX_CORPUS_DIR)) {
    if (entry.path().extension() != ".aseprite") continue;
    std::ifstream file(entry.path(), std::ios::binary);
    documents.push_back({entry.path().filename().string(),
                         vyx::ByteVector(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>())});
  }
  std::sort(documents.begin(), documents.end(), [](auto& a, auto& b) { return a.name < b.name; });
  return documents;
}

// The trace lines the reader should write, found by walking the framing alone.
std::vector<std::string> expectedTraces(const vyx::ByteVector& bytes) {
  std::vector<std::string> traces;
  ase::types::BytesInput file(bytes);
  // Skips the header: 6 bytes before the frame count and 120 after it, 128 bytes in all.
  file.skip(6);
  int32_t frames = file.readUInt16();
  file.skip(120);
  for (int32_t f = 0; f < frames; ++f) {
    // Each frame, like each chunk below, starts with its own length. Peeking at it without
    // consuming it lets read take exactly that span into an input of its own.
    ase::types::BytesInput frame(file.read(file.peekInt32()));
    frame.skip(12);
    // After the frame's first 12 bytes, the chunk count is read as 32 bits.
    int32_t chunks = frame.readInt32();
    for (int32_t c = 0; c < chunks; ++c) {
      ase::types::BytesInput chunk(frame.read(frame.peekInt32()));
      chunk.skip(4);
      int32_t type = chunk.readUInt16();
      // These are the chunk types the reader handles. Any other type yields one trace line with
      // the type as four upper-case hex digits.
      static const std::vector<int32_t> known = {0x0004, 0x0011, 0x2004, 0x2005, 0x2006, 0x2007,
                                                 0x2016, 0x2018, 0x2019, 0x2020, 0x2022};
      if (std::find(known.begin(), known.end(), type) == known.end()) {
        char code[8];
        std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(type));
        traces.push_back(std::string("Unknown chunk type: 0x") + code);
      } else if (type == 0x2005) {
        // In a cel chunk, 7 bytes follow the 6-byte chunk header before the 16-bit cel type. Types
        // above 2 get a trace line.
        chunk.skip(7);
        int32_t celType = chunk.readUInt16();
        if (celType > 2) traces.push_back("Unknown cel type: " + std::to_string(celType));
      }
    }
  }
  return traces;
}

}  // namespace

TEST(Corpus, EveryDocumentReadsWritesAndReadsAgain) {
  auto documents = corpus();
  // The corpus is fixed at 44 documents, so a missing or extra file fails here.
  ASSERT_EQ(documents.size(), 44u);
  int identical = 0;
  for (const auto& doc : documents) {
    SCOPED_TRACE(doc.name);
    std::vector<std::string> traces;
    std::shared_ptr<ase::Ase> read;
    {
      // The constructor clears earlier lines, so each document starts with none. The block ends
      // the capture and removes the sink before the rest of the loop.
      TraceCapture capture;
      ASSERT_NO_THROW(read = ase::Ase::fromBytes(doc.bytes));
      traces = TraceCapture::texts();
    }
    auto expected = expectedTraces(doc.bytes);
    // The reader's trace lines must match those found from the framing exactly, in the same order.
    EXPECT_EQ(traces, expected);
    EXPECT_FALSE(read->layers.empty());

    auto written = read->toBytes();
    auto again = ase::Ase::fromBytes(*written);
    EXPECT_EQ(testing_support::describe(*again), testing_support::describe(*read));
    // A document already written once must write back to the same bytes.
    EXPECT_EQ(*again->toBytes(), *written);
    if (expected.empty()) {
      // Nothing was skipped, so nothing may differ.
      EXPECT_TRUE(*written == doc.bytes);
      ++identical;
    } else {
      // When anything was traced, the rewrite must come out shorter than the original file.
      EXPECT_LT(written->size(), doc.bytes.size());
    }
  }
  // 37 of the 44 documents have nothing traced, and each of them must round trip byte for byte.
  EXPECT_EQ(identical, 37);
}

TEST(Corpus, NewerFieldsSurviveAWrite) {
  // The tile map layers keep their tile set index and the user data of the editor keeps its texts.
  auto bytes = [](const char* name) {
    std::ifstream file(std::string(VYX_CORPUS_DIR) + "/" + name, std::ios::binary);
    return vyx::ByteVector(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  };
  // The capture only takes the trace lines away from the default sink. Nothing checks them.
  TraceCapture quiet;
  auto tilemap = ase::Ase::fromBytes(*ase::Ase::fromBytes(bytes("tilemap.aseprite"))->toBytes());
  ASSERT_EQ(tilemap->layers.size(), 1u);
  // After a write and a read, the tile map layer keeps type 2 and 4 trailing bytes beyond its
  // known fields.
  EXPECT_EQ(tilemap->layers[0]->chunk->layerType, 2);
  EXPECT_EQ(tilemap->layers[0]->chunk->trailingBytes.size(), 4u);

  auto texts = [](const ase::Ase& document) {
    std::vector<std::string> found;
    for (const auto& frame : document.frames) {
      for (const auto& chunk : frame->chunks) {
        auto* data = dynamic_cast<ase::chunks::UserDataChunk*>(chunk.get());
        // Only user-data chunks whose hasText is set are collected, in frame and chunk order.
        if (data && data->hasText) found.push_back(*data->text);
      }
    }
    return found;
  };
  auto userData = ase::Ase::fromBytes(bytes("user_data.aseprite"));
  auto rewritten = ase::Ase::fromBytes(*userData->toBytes());
  EXPECT_FALSE(texts(*userData).empty());
  // The rewritten document must give the same texts, in the same order.
  EXPECT_EQ(texts(*rewritten), texts(*userData));
}
