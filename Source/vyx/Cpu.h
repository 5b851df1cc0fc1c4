// What the processor offers beyond the build's baseline, asked once at run time.
#pragma once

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

}  // namespace vyx::cpu
