// The built-in sound effects as short descriptions (waveform, pitch sweep, envelope, noise) and
// the synthesizer that turns one into PCM mono 44,100 Hz 16-bit samples and a canonical WAV file.
// Noise comes from a seeded generator, so the same description always gives the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// SQUARE swings between 1 and -1 whatever its duty, so a duty other than one half carries a DC
// offset; PULSE is the same wave with its levels moved so that a period averages to zero.
enum class Wave { SQUARE, PULSE, TRIANGLE, SAW, SINE };

// One note of the tone: from `at` (a fraction of the sound's length) until the next note, its pitch
// sweeps exponentially from `fromHz` to `toHz`.
struct Note {
  double at;
  double fromHz;
  double toHz;
};

struct SoundDescription {
  std::string name;  // the file is <name>.wav
  int32_t frames;    // sample frames
  Wave wave;
  double duty;  // the high part of a square or pulse wave's period
  std::vector<Note> notes;
  // Envelope of each note: a linear rise over attack, then an exponential fall with the decay time
  // constant (0: none); over the whole sound, a linear fall to silence over the last release
  // seconds.
  double attack;
  double decay;
  double release;
  // White noise mixed in (0 none, 1 only noise), low-passed with a cut-off that sweeps
  // exponentially from noiseFromHz to noiseToHz.
  double noise;
  double noiseFromHz;
  double noiseToHz;
  // A low-pass over the whole sound (0: none), for dull sounds.
  double lowpassHz;
  uint32_t seed;
};

constexpr int32_t SAMPLE_RATE = 44100;
// The loudest sample the synthesizer writes: -1.2 dBFS, under the -1 dBFS ceiling.
constexpr double PEAK_DBFS = -1.2;
// Samples faded in at the start and out at the end (1 ms), so the first and last are 0.
constexpr int32_t FADE_FRAMES = 44;

// shot, hit, coin, rocket, explosion.
const std::vector<SoundDescription>& builtinSounds();

std::vector<int16_t> synthesize(const SoundDescription& sound);
std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples);

}  // namespace tools
