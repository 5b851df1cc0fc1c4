// Reading and writing every Aseprite document of the corpus, beside zlib alone inflating the same
// documents' compressed cels into buffers made ready beforehand. Bytes are counted as file bytes, so
// the MB/s of the three lines of one document compare directly.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ase/Ase.h"
#include "ase/Cel.h"
#include "vyx/Trace.h"

namespace {

struct Stream {
  vyx::ByteVector compressed;
  size_t inflatedSize;
};

struct Document {
  std::string name;
  vyx::ByteVector bytes;
  std::vector<Stream> cels;
};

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

// The whole corpus in one pass of each kind.
void readAll(benchmark::State& state, const std::vector<Document>* docs) {
  size_t total = 0;
  for (const auto& doc : *docs) total += doc.bytes.size();
  for (auto _ : state) {
    for (const auto& doc : *docs) benchmark::DoNotOptimize(ase::Ase::fromBytes(doc.bytes));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * total));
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

void inflateAll(benchmark::State& state, const std::vector<Document>* docs) {
  size_t total = 0;
  std::vector<std::vector<vyx::ByteVector>> outputs;
  for (const auto& doc : *docs) {
    total += doc.bytes.size();
    outputs.emplace_back();
    for (const auto& cel : doc.cels) outputs.back().emplace_back(cel.inflatedSize);
  }
  for (auto _ : state) {
    for (size_t d = 0; d < docs->size(); ++d) {
      const auto& cels = (*docs)[d].cels;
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
  benchmark::RegisterBenchmark("corpus/read", readAll, &docs);
  benchmark::RegisterBenchmark("corpus/zlibInflate", inflateAll, &docs);
  benchmark::RegisterBenchmark("corpus/write", writeAll, &docs);
  for (const auto& doc : docs) {
    benchmark::RegisterBenchmark(("read/" + doc.name).c_str(), read, &doc);
    benchmark::RegisterBenchmark(("zlibInflate/" + doc.name).c_str(), inflateCels, &doc);
    benchmark::RegisterBenchmark(("write/" + doc.name).c_str(), write, &doc);
  }
  return true;
}();

}  // namespace
