// The audio thread's work for one 1,024-sample buffer (23 ms of sound) with the built-in sounds at
// their policies, through the limiter: silence, and 1 or 4 new plays per buffer (a busy fight
// starts about one per buffer), the five sounds in turn.
#include <benchmark/benchmark.h>

#include "app/ManifestResources.h"
#include "app/SoundAssets.h"
#include "framework/media/Mixer.h"
#include "framework/media/Sound.h"
#include "framework/utils/Assets.h"

namespace {

void BM_MixBuffer(benchmark::State& state) {
  ManifestResources::init();
  framework::media::Mixer mixer;
  for (const app::BuiltinSound& sound : app::BUILTIN_SOUNDS) {
    mixer.setPolicy(std::string(sound.id), framework::media::Mixer::shared().policy(std::string(sound.id)));
  }
  std::vector<int16_t> out(1024);
  const int64_t plays = state.range(0);
  size_t next = 0;
  for (auto _ : state) {
    for (int64_t i = 0; i < plays; ++i) {
      const app::BuiltinSound& sound = app::BUILTIN_SOUNDS[next++ % app::BUILTIN_SOUNDS.size()];
      mixer.add(framework::utils::Assets::getSound(std::string(sound.id))->samples(), std::string(sound.id));
    }
    benchmark::DoNotOptimize(mixer.mix(out));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * int64_t(out.size()));
}
BENCHMARK(BM_MixBuffer)->Arg(0)->Arg(1)->Arg(4);

}  // namespace
