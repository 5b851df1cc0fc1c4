#include "tools/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tools {

namespace {

constexpr double PI = 3.14159265358979323846;

const std::vector<SoundDescription> SOUNDS = {
    // A short bright blip: a narrow pulse falling fast in pitch, with a touch of noise.
    {"shot", 2416, Wave::PULSE, 0.3, {{0, 1500, 480}}, 0.001, 0.022, 0.004, 0.12, 9000, 3000, 0, 0x5A07},
    // A dull thud: a low triangle dropping in pitch under muffled noise, low-passed.
    {"hit", 7896, Wave::TRIANGLE, 0.5, {{0, 190, 55}}, 0.002, 0.045, 0.02, 0.45, 900, 200, 900, 0x4117},
    // A two-note chime: B5 then E6, a square with a short decay.
    {"coin",
     3155,
     Wave::SQUARE,
     0.5,
     {{0, 987.77, 987.77}, {0.32, 1318.51, 1318.51}},
     0.001,
     0.05,
     0.006,
     0,
     0,
     0,
     7000,
     0xC014},
    // A rising rocket: a saw climbing two octaves over a hiss that brightens as it climbs.
    {"rocket", 31279, Wave::SAW, 0.5, {{0, 110, 440}}, 0.06, 0, 0.16, 0.4, 1200, 5000, 6000, 0x20C7},
    // A noisy decaying explosion: noise whose cut-off falls from bright to a rumble, over a low drop.
    {"explosion", 15609, Wave::TRIANGLE, 0.5, {{0, 85, 35}}, 0.002, 0.12, 0.05, 0.85, 4000, 150, 0, 0xE7B1},
};

// xorshift32: a small, fully specified generator, the same on every machine.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_ / 2147483648.0 - 1.0;  // [-1, 1)
  }

 private:
  uint32_t state_;
};

// One-pole low-pass coefficient for a cut-off frequency.
double lowpassCoefficient(double hz) { return 1.0 - std::exp(-2.0 * PI * hz / SAMPLE_RATE); }

double sweep(double from, double to, double k) { return from * std::pow(to / from, k); }

double oscillator(Wave wave, double phase, double duty) {
  switch (wave) {
    case Wave::SQUARE:
      return phase < duty ? 1.0 : -1.0;
    case Wave::PULSE:
      return phase < duty ? 2.0 * (1.0 - duty) : -2.0 * duty;
    case Wave::TRIANGLE:
      return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case Wave::SAW:
      return 2.0 * phase - 1.0;
    case Wave::SINE:
      return std::sin(2.0 * PI * phase);
  }
  return 0;
}

// noteT counts from the start of the current note: every note rises and decays anew.
double envelope(const SoundDescription& s, double noteT, double t, double length) {
  double e = s.attack > 0 ? std::min(1.0, noteT / s.attack) : 1.0;
  if (s.decay > 0) e *= std::exp(-std::max(0.0, noteT - s.attack) / s.decay);
  if (s.release > 0) e *= std::clamp((length - t) / s.release, 0.0, 1.0);
  return e;
}

void putLittleEndian(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

}  // namespace

const std::vector<SoundDescription>& builtinSounds() { return SOUNDS; }

std::vector<int16_t> synthesize(const SoundDescription& s) {
  if (s.frames <= 2 * FADE_FRAMES || s.notes.empty())
    throw std::runtime_error("sound " + s.name + " too short or silent");
  const double length = double(s.frames) / SAMPLE_RATE;
  Noise noise(s.seed);
  std::vector<double> wave(size_t(s.frames));
  double phase = 0, noiseState = 0, lowState = 0;
  size_t note = 0;
  for (int32_t i = 0; i < s.frames; ++i) {
    const double k = double(i) / s.frames;
    while (note + 1 < s.notes.size() && k >= s.notes[note + 1].at) ++note;
    const Note& n = s.notes[note];
    const double noteEnd = note + 1 < s.notes.size() ? s.notes[note + 1].at : 1.0;
    const double hz = sweep(n.fromHz, n.toHz, (k - n.at) / (noteEnd - n.at));

    double v = (1.0 - s.noise) * oscillator(s.wave, phase, s.duty);
    phase += hz / SAMPLE_RATE;
    phase -= std::floor(phase);
    if (s.noise > 0) {
      noiseState += lowpassCoefficient(sweep(s.noiseFromHz, s.noiseToHz, k)) * (noise.next() - noiseState);
      v += s.noise * noiseState;
    }
    if (s.lowpassHz > 0) {
      lowState += lowpassCoefficient(s.lowpassHz) * (v - lowState);
      v = lowState;
    }
    wave[size_t(i)] = v * envelope(s, (k - n.at) * length, double(i) / SAMPLE_RATE, length);
  }

  double peak = 0;
  for (double v : wave) peak = std::max(peak, std::fabs(v));
  if (peak == 0) throw std::runtime_error("sound " + s.name + " is silent");
  const double gain = 32767.0 * std::pow(10.0, PEAK_DBFS / 20.0) / peak;

  std::vector<int16_t> samples(wave.size());
  const size_t last = wave.size() - 1;
  for (size_t i = 0; i < wave.size(); ++i) {
    double fade = std::min({1.0, double(i) / FADE_FRAMES, double(last - i) / FADE_FRAMES});
    samples[i] = static_cast<int16_t>(std::lround(wave[i] * gain * fade));
  }
  return samples;
}

std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples) {
  const uint32_t dataBytes = uint32_t(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  for (char c : std::string("RIFF")) out.push_back(uint8_t(c));
  putLittleEndian(out, 36 + dataBytes, 4);
  for (char c : std::string("WAVEfmt ")) out.push_back(uint8_t(c));
  putLittleEndian(out, 16, 4);
  putLittleEndian(out, 1, 2);
  putLittleEndian(out, 1, 2);
  putLittleEndian(out, SAMPLE_RATE, 4);
  putLittleEndian(out, SAMPLE_RATE * 2, 4);
  putLittleEndian(out, 2, 2);
  putLittleEndian(out, 16, 2);
  for (char c : std::string("data")) out.push_back(uint8_t(c));
  putLittleEndian(out, dataBytes, 4);
  for (int16_t s : samples) putLittleEndian(out, uint16_t(s), 2);
  return out;
}

}  // namespace tools
