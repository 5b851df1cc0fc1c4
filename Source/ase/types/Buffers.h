// Byte buffers for the files and images of documents. A buffer let go returns to a few spares kept
// by its thread, so a tool that reads documents one after another reuses the last one's memory
// instead of asking the kernel for it again and zero-filling it; spares beyond a small total are freed.
#pragma once

#include <cstddef>
#include <memory>

#include "vyx/Bytes.h"

namespace ase::types {

class Buffers {
 public:
  static constexpr size_t MAX_SPARE_BYTES = size_t{64} << 20;
  static constexpr size_t MAX_SPARES = 16;

  // Gives a vector back to the spares (or frees it).
  struct Recycle {
    void operator()(vyx::ByteVector* vector) const noexcept;
  };
  using Owned = std::unique_ptr<vyx::ByteVector, Recycle>;

  Buffers() = delete;
  // A spare of exactly size bytes whose contents are left over (the caller overwrites them), or
  // null when no spare is that large without holding more than twice size bytes of memory.
  static Owned spare(size_t size);
  // A new empty vector that goes back to the spares when let go.
  static Owned fresh() { return Owned(new vyx::ByteVector()); }
  static vyx::Bytes share(Owned vector) { return vyx::Bytes(vector.release(), Recycle{}); }
  // A buffer holding a copy of the bytes.
  static vyx::Bytes copyOf(const uint8_t* data, size_t size);
  // Frees this thread's spares.
  static void clear();
};

}  // namespace ase::types
