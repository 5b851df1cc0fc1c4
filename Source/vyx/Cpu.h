// What the processor offers beyond the build's baseline, asked once at run time.
#pragma once

#include <cstdint>

namespace vyx::cpu {

#if defined(__x86_64__) && defined(__GNUC__)
#define VYX_X86_VECTORS 1
// The byte permutes over whole 64-byte registers (AVX-512 F, BW and VBMI).
inline bool hasAvx512Vbmi() {
  static const bool supported =
      __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
  return supported;
}

inline bool hasAvx2() {
  static const bool supported = __builtin_cpu_supports("avx2");
  return supported;
}

inline bool hasSsse3() {
  static const bool supported = __builtin_cpu_supports("ssse3");
  return supported;
}
#endif

// The instruction sets the vector code is written for, each wider than the one before. The code
// for one set may also use those before it.
enum class Vectors : uint8_t { NONE, SSSE3, AVX2, AVX512VBMI };
inline constexpr Vectors ALL_VECTORS[] = {Vectors::NONE, Vectors::SSSE3, Vectors::AVX2, Vectors::AVX512VBMI};

inline const char* name(Vectors set) {
  switch (set) {
    case Vectors::SSSE3:
      return "ssse3";
    case Vectors::AVX2:
      return "avx2";
    case Vectors::AVX512VBMI:
      return "avx512vbmi";
    case Vectors::NONE:
      break;
  }
  return "none";
}

// Whether this processor (and build) runs the code for the set.
inline bool runs(Vectors set) {
  switch (set) {
    case Vectors::NONE:
      return true;
#if defined(VYX_X86_VECTORS)
    case Vectors::SSSE3:
      return hasSsse3();
    case Vectors::AVX2:
      return hasAvx2();
    case Vectors::AVX512VBMI:
      return hasAvx512Vbmi();
#endif
    default:
      return false;
  }
}

// The widest set whose code runs here, with that of every set before it.
inline Vectors widest() {
  static const Vectors set = [] {
    Vectors found = Vectors::NONE;
    for (Vectors next : ALL_VECTORS) {
      if (!runs(next)) break;
      found = next;
    }
    return found;
  }();
  return set;
}

// The narrower of a chosen limit and what this processor runs: code given the result never meets
// an instruction the processor lacks.
inline Vectors upTo(Vectors limit) { return limit < widest() ? limit : widest(); }

}  // namespace vyx::cpu
