// sound_generator <sound folder> [<picture folder>]: writes the built-in sound effects as
// <name>.wav into the sound folder and, when a picture folder is given, a picture of each
// waveform as <name>.png there (the samples' range per column, the -1 dBFS ceiling in red).
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/PngWriter.h"
#include "tools/SoundSynth.h"

namespace {

constexpr int32_t WIDTH = 1000;
constexpr int32_t HEIGHT = 240;

// Any failure to open or write leaves the stream failed, so the error is thrown and main reports
// it with exit code 1.
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::vector<uint8_t> picture(const std::vector<int16_t>& samples) {
  // Every byte starts at 255, giving an opaque white background; dot changes only RGB, so alpha
  // stays 255.
  std::vector<uint8_t> rgba(size_t(WIDTH) * HEIGHT * 4, 255);
  auto dot = [&](int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b) {
    if (x < 0 || x >= WIDTH || y < 0 || y >= HEIGHT) return;
    uint8_t* p = &rgba[(size_t(y) * WIDTH + size_t(x)) * 4];
    p[0] = r, p[1] = g, p[2] = b;
  };
  // Maps a sample value to a pixel row, top positive: 32768 gives row 0, 0 gives lround(119.5) =
  // 120, -32768 gives row 239.
  auto row = [](double value) { return int32_t(std::lround((1.0 - value / 32768.0) * (HEIGHT - 1) / 2.0)); };
  // The -1 dBFS ceiling in sample units, about 29204.
  const double ceiling = 32768.0 * std::pow(10.0, -1.0 / 20.0);
  for (int32_t x = 0; x < WIDTH; ++x) {
    // The zero line and ceilings are drawn first, so the waveform bar painted afterwards covers
    // them.
    dot(x, row(0), 200, 200, 200);
    dot(x, row(ceiling), 230, 60, 60);
    dot(x, row(-ceiling), 230, 60, 60);
    size_t from = samples.size() * size_t(x) / WIDTH;
    // Keeping at least one sample per column matters when a sound has fewer samples than columns:
    // with 500 samples, column 1 still gets sample 0.
    size_t to = std::max(from + 1, samples.size() * size_t(x + 1) / WIDTH);
    auto [lo, hi] =
        std::minmax_element(samples.begin() + long(from), samples.begin() + long(std::min(to, samples.size())));
    // Fills the vertical span between the column's highest and lowest samples.
    for (int32_t y = row(*hi); y <= row(*lo); ++y) dot(x, y, 30, 60, 160);
  }
  return rgba;
}

}  // namespace

int main(int argc, char** argv) {
  // Wrong argument counts exit with 2, distinct from the runtime failure code 1.
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: sound_generator <sound folder> [<picture folder>]\n";
    return 2;
  }
  try {
    for (const tools::SoundDescription& sound : tools::builtinSounds()) {
      std::vector<int16_t> samples = tools::synthesize(sound);
      writeFile(std::string(argv[1]) + "/" + sound.name + ".wav", tools::encodeWav(samples));
      if (argc == 3)
        tools::PngWriter::write(std::string(argv[2]) + "/" + sound.name + ".png", WIDTH, HEIGHT, picture(samples));
    }
  } catch (const std::exception& e) {
    std::cerr << "sound_generator: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
