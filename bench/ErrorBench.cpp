// What making an error costs now that it keeps its call stack: the readers throw vyx::Error on bad
// bytes, and the fuzzers make thousands a second. Against a plain std::runtime_error of the same
// text, at a shallow and a deep stack, made alone and thrown and caught; and, once, what naming the
// frames costs when a fatal error is printed.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "vyx/Error.h"
#include "vyx/ErrorReport.h"

namespace {

const std::string TEXT = "Invalid magic number";

// Runs fn under depth more frames of its own.
template <typename F>
[[gnu::noinline]] void atDepth(int depth, F& fn) {
  if (depth > 0) {
    atDepth(depth - 1, fn);
    benchmark::ClobberMemory();
  } else {
    fn();
  }
}

template <typename E>
void BM_Make(benchmark::State& state) {
  auto make = [] { benchmark::DoNotOptimize(E(TEXT)); };
  for (auto _ : state) atDepth(static_cast<int>(state.range(0)), make);
}
BENCHMARK_TEMPLATE(BM_Make, std::runtime_error)->Arg(0)->Arg(30);
BENCHMARK_TEMPLATE(BM_Make, vyx::Error)->Arg(0)->Arg(30);

template <typename E>
void BM_ThrowAndCatch(benchmark::State& state) {
  auto fail = [] {
    try {
      throw E(TEXT);
    } catch (const std::exception& e) {
      benchmark::DoNotOptimize(e.what());
    }
  };
  for (auto _ : state) atDepth(static_cast<int>(state.range(0)), fail);
}
BENCHMARK_TEMPLATE(BM_ThrowAndCatch, std::runtime_error)->Arg(0)->Arg(30);
BENCHMARK_TEMPLATE(BM_ThrowAndCatch, vyx::Error)->Arg(0)->Arg(30);

// Naming every frame of an error's stack, as the fatal error report does once.
void BM_StackLines(benchmark::State& state) {
  const vyx::Error error(TEXT);
  for (auto _ : state) benchmark::DoNotOptimize(vyx::stackLines(error.stack()));
}
BENCHMARK(BM_StackLines)->Unit(benchmark::kMicrosecond);

}  // namespace
