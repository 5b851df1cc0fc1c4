// How much a document read may decode, in the manner of libpng's user limits: bytes of one cel's
// image and of all images of the document. The reader and the ROM builders take them; exceeding one
// fails with an error that names the limit and the sizes.
#pragma once

#include <cstdint>

namespace ase::types {

struct ReaderLimits {
  static constexpr int64_t DEFAULT_BYTES = int64_t{256} << 20;

  // Decoded bytes of one cel's image: width × height × bytes per pixel.
  int64_t celBytes = DEFAULT_BYTES;
  // Decoded bytes of every cel image of one document together.
  int64_t documentBytes = DEFAULT_BYTES;
};

// What one document read has decoded so far, against its limits.
class DecodeBudget {
 public:
  explicit DecodeBudget(const ReaderLimits& limits = {}) : limits(limits) {}

  // Books one cel image of width × height pixels, before it is decoded.
  void take(int64_t width, int64_t height, int64_t bytesPerPixel);
  // Books bytes that are not a cel of a size (a raw cel's bytes as they stand).
  void take(int64_t bytes);
  int64_t get_used() const { return used; }

  const ReaderLimits limits;

 private:
  int64_t used = 0;
};

}  // namespace ase::types

#include <memory>

#include "vyx/Bytes.h"

namespace ase::types {

// What the chunk readers of one document share: its pixel size, its decode budget and the file
// buffer that the compressed streams it keeps are views into.
struct ReadContext {
  int32_t bytesPerPixel = 4;
  DecodeBudget* budget = nullptr;
  std::shared_ptr<const vyx::ByteVector> file;
};

}  // namespace ase::types
