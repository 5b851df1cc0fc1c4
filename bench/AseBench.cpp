// Reading and writing every Aseprite document of the corpus, beside zlib alone inflating the same
// documents' compressed cels into exact-size buffers made ready beforehand. Bytes are counted as file
// bytes, so the MB/s of the lines of one document (or of one set of documents) compare directly.
// Every allocation of the program is counted, so that the corpus reads can report their peak.
// The tool-run lines run each pass in a fresh process of its own, as a tool that reads a folder does:
// every file read once, in order, each document freed before the next, at the C library's defaults.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "ase/Ase.h"
#include "ase/Cel.h"
#include "ase/types/Buffers.h"
#include "vyx/Trace.h"

namespace {
std::atomic<int64_t> liveBytes{0};
std::atomic<int64_t> peakBytes{0};
// Off in a tool-run child, whose allocations are its own business.
bool counting = true;

void* counted(void* p) {
  if (!p) throw std::bad_alloc();
  if (!counting) return p;
  int64_t now = liveBytes += static_cast<int64_t>(malloc_usable_size(p));
  int64_t peak = peakBytes.load();
  while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
  }
  return p;
}
void uncounted(void* p) {
  if (!p) return;
  if (counting) liveBytes -= static_cast<int64_t>(malloc_usable_size(p));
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
                 vyx::ByteVector(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()),
                 {}};
    auto read = ase::Ase::fromBytes(doc.bytes);
    for (const auto& frame : read->frames) {
      for (const auto& [layer, cel] : frame->cels) {
        if (cel->chunk->rawData) doc.pixelBytes += cel->chunk->rawData->size();
        if (cel->chunk->celType == ase::chunks::CelChunk::COMPRESSED) {
          doc.cels.push_back({*cel->chunk->compressedData.copy(), cel->chunk->rawData->size()});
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

// One tool-run pass, in a child process: VYX_ASE_TOOL_RUN is "read" or "zlib", VYX_ASE_TOOL_SET is
// "all" or "small" ("load" only loads the files: the baseline of strace or perf on a child). Each file is loaded from
// disk (not timed), then either read by the reader and the document freed, or its compressed cels inflated by zlib's
// uncompress into buffers of their exact size allocated for the document and freed after it. Prints the timed CPU
// nanoseconds and the file bytes.
struct CelStream {
  size_t offset, length, inflated;
};

// The compressed cels of a file, found by walking its frames and chunks alone.
std::vector<CelStream> celStreams(const vyx::ByteVector& b) {
  std::vector<CelStream> out;
  auto u16 = [&](size_t at) { return at + 2 <= b.size() ? size_t{b[at]} | size_t{b[at + 1]} << 8 : 0; };
  auto u32 = [&](size_t at) { return at + 4 <= b.size() ? u16(at) | u16(at + 2) << 16 : 0; };
  size_t frames = u16(6), bpp = u16(12) / 8, pos = 128;
  for (size_t f = 0; f < frames && pos + 16 <= b.size(); ++f) {
    size_t frameSize = u32(pos), chunks = u32(pos + 12), at = pos + 16;
    for (size_t c = 0; c < chunks && at + 6 <= b.size(); ++c) {
      size_t size = u32(at);
      if (size < 6 || at + size > b.size()) break;
      if (u16(at + 4) == 0x2005 && size >= 26 && u16(at + 13) == 2) {
        out.push_back({at + 26, size - 26, u16(at + 22) * u16(at + 24) * bpp});
      }
      at += size;
    }
    if (frameSize == 0) break;
    pos += frameSize;
  }
  return out;
}

// The thread's CPU time, user and kernel (page faults included), which a shared machine's waiting
// for a core leaves out.
int64_t threadNanos() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

[[noreturn]] void toolRunChild(const std::string& mode, bool smallOnly) {
  counting = false;
  vyx::setTraceSink([](const std::string&) {});
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(VYX_CORPUS_DIR)) {
    if (entry.path().extension() == ".aseprite") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  // The code of both sides runs once on a tiny document first, so that the pass times reading, not
  // the first touch of the program's own pages.
  {
    auto tiny = ase::Ase::create(1, 1, 8);
    tiny->addLayer();
    tiny->get_firstFrame()->createCel(0, 1, 1);
    auto written = tiny->toBytes();
    auto streams = celStreams(*written);
    uint8_t pixel = 0;
    uLongf length = 1;
    if (!streams.empty()) uncompress(&pixel, &length, written->data() + streams[0].offset, streams[0].length);
    if (mode == "read") benchmark::DoNotOptimize(ase::Ase::fromBytes(*written));
  }
  int64_t nanos = 0, bytes = 0;
  for (const auto& path : files) {
    auto size = static_cast<size_t>(std::filesystem::file_size(path));
    if (smallOnly && size >= SMALL_FILE) continue;
    vyx::ByteVector data(size);
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file || std::fread(data.data(), 1, size, file) != size) std::_Exit(2);
    std::fclose(file);
    bytes += static_cast<int64_t>(size);
    if (mode == "read") {
      int64_t start = threadNanos();
      {
        auto document = ase::Ase::fromBytes(std::move(data));
        benchmark::DoNotOptimize(document);
      }
      nanos += threadNanos() - start;
    } else if (mode == "zlib") {
      auto streams = celStreams(data);
      std::vector<uint8_t*> outputs(streams.size());
      int64_t start = threadNanos();
      for (size_t i = 0; i < streams.size(); ++i) {
        outputs[i] = static_cast<uint8_t*>(std::malloc(streams[i].inflated ? streams[i].inflated : 1));
        uLongf length = streams[i].inflated;
        uncompress(outputs[i], &length, data.data() + streams[i].offset, streams[i].length);
        benchmark::DoNotOptimize(outputs[i]);
      }
      for (auto* output : outputs) std::free(output);
      nanos += threadNanos() - start;
    }
  }
  std::printf("%lld %lld\n", static_cast<long long>(nanos), static_cast<long long>(bytes));
  std::fflush(stdout);
  std::_Exit(0);
}

const bool isToolRunChild = [] {
  const char* mode = std::getenv("VYX_ASE_TOOL_RUN");
  if (mode)
    toolRunChild(mode, std::string(std::getenv("VYX_ASE_TOOL_SET") ? std::getenv("VYX_ASE_TOOL_SET") : "") == "small");
  return false;
}();

// Runs one pass per iteration in a fresh child process and takes the time it measured.
void toolRun(benchmark::State& state, const char* mode, const char* set) {
  int64_t bytes = 0;
  for (auto _ : state) {
    int out[2];
    if (pipe(out) != 0) std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string runVar = std::string("VYX_ASE_TOOL_RUN=") + mode, setVar = std::string("VYX_ASE_TOOL_SET=") + set;
    // Symbols bound at start, so that a pass does not time the dynamic linker's first lookups.
    char bindNow[] = "LD_BIND_NOW=1";
    char* env[] = {runVar.data(), setVar.data(), bindNow, nullptr};
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};
    pid_t pid;
    if (posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, env) != 0) std::abort();
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    char text[64] = {};
    ssize_t got = ::read(out[0], text, sizeof text - 1);
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    long long nanos = 0, total = 0;
    if (got <= 0 || std::sscanf(text, "%lld %lld", &nanos, &total) != 2 || !WIFEXITED(status) || WEXITSTATUS(status)) {
      state.SkipWithError("tool-run child failed");
      break;
    }
    bytes = total;
    state.SetIterationTime(static_cast<double>(nanos) * 1e-9);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
}

// The peak of allocated bytes while one document is read, over its file bytes plus its decoded
// pixels: for the worst document, the largest one, the worst of the files outside the small set,
// and all peaks added up over all files and pixels.
void peakOfOneRead(benchmark::State& state, const std::vector<Document>* docs) {
  double worst = 0, largestRatio = 0, worstLarge = 0, peaks = 0, sizes = 0;
  size_t largest = 0;
  std::string worstName;
  for (auto _ : state) {
    for (const auto& doc : *docs) {
      // Without spare buffers from the documents before: the read's own footprint.
      ase::types::Buffers::clear();
      int64_t before = liveBytes.load();
      peakBytes = before;
      benchmark::DoNotOptimize(ase::Ase::fromBytes(std::span<const uint8_t>(doc.bytes)));
      double ratio =
          static_cast<double>(peakBytes.load() - before) / static_cast<double>(doc.bytes.size() + doc.pixelBytes);
      if (ratio > worst) {
        worst = ratio;
        worstName = doc.name;
      }
      peaks += static_cast<double>(peakBytes.load() - before);
      sizes += static_cast<double>(doc.bytes.size() + doc.pixelBytes);
      if (doc.bytes.size() >= SMALL_FILE) worstLarge = std::max(worstLarge, ratio);
      if (doc.bytes.size() + doc.pixelBytes > largest) {
        largest = doc.bytes.size() + doc.pixelBytes;
        largestRatio = ratio;
      }
    }
  }
  state.counters["worstPeakOverFileAndPixels"] = worst;
  state.counters["largestPeakOverFileAndPixels"] = largestRatio;
  state.counters["worstOfLargeFiles"] = worstLarge;
  state.counters["allPeaksOverAllFileAndPixels"] = peaks / sizes;
  state.SetLabel("worst: " + worstName);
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
  for (const char* set : {"all", "small"}) {
    for (const char* mode : {"read", "zlib"}) {
      benchmark::RegisterBenchmark((std::string("toolRun/") + set + "/" + mode).c_str(), toolRun, mode, set)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::RegisterBenchmark("corpus/peakOfOneRead", peakOfOneRead, &docs)->Iterations(1);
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
