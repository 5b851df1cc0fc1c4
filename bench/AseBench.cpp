// Reading and writing every Aseprite document of the corpus, beside zlib alone inflating the same
// documents' compressed cels into exact-size buffers made ready beforehand. Bytes are counted as file
// bytes, so the MB/s of the lines of one document (or of one set of documents) compare directly.
// Every allocation of the program is counted, so that the corpus reads can report their peak.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ase/Ase.h"
#include "ase/Cel.h"
#include "vyx/Trace.h"

namespace {
std::atomic<int64_t> liveBytes{0};
std::atomic<int64_t> peakBytes{0};

void* counted(void* p) {
  if (!p) throw std::bad_alloc();
  int64_t now = liveBytes += static_cast<int64_t>(malloc_usable_size(p));
  int64_t peak = peakBytes.load();
  while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
  }
  return p;
}
void uncounted(void* p) {
  if (!p) return;
  liveBytes -= static_cast<int64_t>(malloc_usable_size(p));
  std::free(p);
}
}  // namespace

void* operator new(size_t size) { return counted(std::malloc(size ? size : 1)); }
void* operator new[](size_t size) { return counted(std::malloc(size ? size : 1)); }
void operator delete(void* p) noexcept { uncounted(p); }
void operator delete[](void* p) noexcept { uncounted(p); }
void operator delete(void* p, size_t) noexcept { uncounted(p); }
void operator delete[](void* p, size_t) noexcept { uncounted(p); }

namespace {

struct Stream {
  vyx::ByteVector compressed;
  size_t inflatedSize;
};

struct Document {
  std::string name;
  vyx::ByteVector bytes;
  std::vector<Stream> cels;
  size_t pixelBytes = 0;  // all cels' images, as read
};

// Files below this size make the corpus's small set.
constexpr size_t SMALL_FILE = 64 * 1024;

std::vector<Document> loadCorpus() {
  vyx::setTraceSink([](const std::string&) {});
  std::vector<Document> documents;
  for (const auto& entry : std::filesystem::directory_iterator(VYX_CORPUS_DIR)) {
    if (entry.path().extension() != ".aseprite") continue;
    std::ifstream file(entry.path(), std::ios::binary);
    Document doc{entry.path().stem().string(),
                 vyx::ByteVector(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()), {}};
    auto read = ase::Ase::fromBytes(doc.bytes);
    for (const auto& frame : read->frames) {
      for (const auto& [layer, cel] : frame->cels) {
        if (cel->chunk->rawData) doc.pixelBytes += cel->chunk->rawData->size();
        if (cel->chunk->celType == ase::chunks::CelChunk::COMPRESSED) {
          doc.cels.push_back({*cel->chunk->compressedData, cel->chunk->rawData->size()});
        }
      }
    }
    documents.push_back(std::move(doc));
  }
  std::sort(documents.begin(), documents.end(), [](auto& a, auto& b) { return a.name < b.name; });
  return documents;
}

void read(benchmark::State& state, const Document* doc) {
  for (auto _ : state) benchmark::DoNotOptimize(ase::Ase::fromBytes(doc->bytes));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc->bytes.size()));
}

void write(benchmark::State& state, const Document* doc) {
  auto document = ase::Ase::fromBytes(doc->bytes);
  size_t written = document->toBytes()->size();
  for (auto _ : state) benchmark::DoNotOptimize(document->toBytes());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * written));
}

void inflateCels(benchmark::State& state, const Document* doc) {
  std::vector<vyx::ByteVector> outputs;
  for (const auto& cel : doc->cels) outputs.emplace_back(cel.inflatedSize);
  for (auto _ : state) {
    for (size_t i = 0; i < doc->cels.size(); ++i) {
      uLongf length = outputs[i].size();
      uncompress(outputs[i].data(), &length, doc->cels[i].compressed.data(), doc->cels[i].compressed.size());
      benchmark::DoNotOptimize(outputs[i].data());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc->bytes.size()));
}

// A set of corpus documents in one pass of each kind, in file order; a document read is freed
// before the next is read, as a tool does. The read reports its peak of allocated bytes next to the
// largest document's pixel data.
void readAll(benchmark::State& state, const std::vector<const Document*>* docs) {
  size_t total = 0, largest = 0;
  for (const auto* doc : *docs) {
    total += doc->bytes.size();
    largest = std::max(largest, doc->pixelBytes);
  }
  int64_t before = liveBytes.load();
  peakBytes = before;
  for (auto _ : state) {
    for (const auto* doc : *docs) benchmark::DoNotOptimize(ase::Ase::fromBytes(doc->bytes));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total));
  state.counters["peakMiB"] = static_cast<double>(peakBytes.load() - before) / (1 << 20);
  state.counters["largestPixelsMiB"] = static_cast<double>(largest) / (1 << 20);
  state.counters["peakOverLargest"] = static_cast<double>(peakBytes.load() - before) / static_cast<double>(largest);
}

void writeAll(benchmark::State& state, const std::vector<Document>* docs) {
  std::vector<std::shared_ptr<ase::Ase>> read;
  size_t total = 0;
  for (const auto& doc : *docs) {
    read.push_back(ase::Ase::fromBytes(doc.bytes));
    total += read.back()->toBytes()->size();
  }
  for (auto _ : state) {
    for (const auto& document : read) benchmark::DoNotOptimize(document->toBytes());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total));
}

void inflateAll(benchmark::State& state, const std::vector<const Document*>* docs) {
  size_t total = 0;
  std::vector<std::vector<vyx::ByteVector>> outputs;
  for (const auto* doc : *docs) {
    total += doc->bytes.size();
    outputs.emplace_back();
    for (const auto& cel : doc->cels) outputs.back().emplace_back(cel.inflatedSize);
  }
  for (auto _ : state) {
    for (size_t d = 0; d < docs->size(); ++d) {
      const auto& cels = (*docs)[d]->cels;
      for (size_t i = 0; i < cels.size(); ++i) {
        uLongf length = outputs[d][i].size();
        uncompress(outputs[d][i].data(), &length, cels[i].compressed.data(), cels[i].compressed.size());
        benchmark::DoNotOptimize(outputs[d][i].data());
      }
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total));
}

const std::vector<Document>& corpus() {
  static const std::vector<Document> documents = loadCorpus();
  return documents;
}

const bool registered = [] {
  const auto& docs = corpus();
  static std::vector<const Document*> all, small;
  for (const auto& doc : docs) {
    all.push_back(&doc);
    if (doc.bytes.size() < SMALL_FILE) small.push_back(&doc);
  }
  benchmark::RegisterBenchmark("corpus/read", readAll, &all);
  benchmark::RegisterBenchmark("corpus/zlibInflate", inflateAll, &all);
  benchmark::RegisterBenchmark("corpus/write", writeAll, &docs);
  benchmark::RegisterBenchmark("corpusSmall/read", readAll, &small);
  benchmark::RegisterBenchmark("corpusSmall/zlibInflate", inflateAll, &small);
  for (const auto& doc : docs) {
    benchmark::RegisterBenchmark(("read/" + doc.name).c_str(), read, &doc);
    benchmark::RegisterBenchmark(("zlibInflate/" + doc.name).c_str(), inflateCels, &doc);
    benchmark::RegisterBenchmark(("write/" + doc.name).c_str(), write, &doc);
  }
  return true;
}();

}  // namespace
