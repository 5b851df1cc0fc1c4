// The work of the boot before the engine exists: the built-in ROM text decoded from hexadecimal,
// then inflated and read.
#include <benchmark/benchmark.h>

#include <string>

#include "BuiltinRom.h"
#include "Main.h"
#include "vyx/Trace.h"
#include "vyx/rom/Rom.h"

namespace {

void quiet(const std::string&) {}

void BM_DecodeBuiltinRomText(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Main::decodeHex(Main::romText()));
}
BENCHMARK(BM_DecodeBuiltinRomText)->Unit(benchmark::kMicrosecond);

void BM_ReadBuiltinRom(benchmark::State& state) {
  vyx::setTraceSink(quiet);
  const vyx::Bytes bytes = Main::decodeHex(Main::romText());
  for (auto _ : state) benchmark::DoNotOptimize(vyx::rom::Rom::fromBytes(bytes, true));
  vyx::setTraceSink(nullptr);
}
BENCHMARK(BM_ReadBuiltinRom)->Unit(benchmark::kMicrosecond);

}  // namespace
