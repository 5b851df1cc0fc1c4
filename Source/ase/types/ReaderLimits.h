// How much a document read may hold, in the manner of libpng's user limits: bytes of one cel's image,
// and bytes of everything the read keeps of one document (its cels' images, and the objects, texts
// and entries of its frames and chunks). Booked before or as they are kept, so that a read holds at
// most about documentBytes beyond its file; exceeding a limit fails with an error that names it and
// the sizes. The ROM builders hold the image they flatten a document to against flattenedBytes, apart
// from what the read kept, and refuse what its header already shows too large before any cel is read.
//
// The defaults read any one cel up to 256 MiB (8192 x 8192 RGBA pixels) together with 64 MiB of
// other cels, frames and chunks; a second cel of 256 MiB is refused before it is decoded. Each builder
// flattens one byte a pixel, to at most flattenedBytes (256 MiB by default): the tile set and the tile
// map the document's width × height, the sprite its frames × width × height, with at most 255 × 255
// a frame.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ase::types {

struct ReaderLimits {
  static constexpr int64_t DEFAULT_CEL_BYTES = int64_t{256} << 20;
  // Room above the largest cel for what a document keeps beside it.
  static constexpr int64_t DEFAULT_DOCUMENT_BYTES = DEFAULT_CEL_BYTES + (int64_t{64} << 20);
  static constexpr int64_t DEFAULT_FLATTENED_BYTES = int64_t{256} << 20;

  // Decoded bytes of one cel's image: width × height × bytes per pixel.
  int64_t celBytes = DEFAULT_CEL_BYTES;
  // Bytes that one document read keeps: every cel image and every frame and chunk together.
  int64_t documentBytes = DEFAULT_DOCUMENT_BYTES;
  // Bytes of the image that a ROM builder flattens a document to, one a pixel.
  int64_t flattenedBytes = DEFAULT_FLATTENED_BYTES;
};

// A count with its noun, for the texts that name what a read keeps: "1 layer", "2 layers".
std::string counted(int64_t count, std::string_view one, std::string_view many);

// What one document read has decoded and kept so far, against its limits.
class DecodeBudget {
 public:
  explicit DecodeBudget(const ReaderLimits& limits = {}) : limits(limits) {}

  // Books one cel image of width × height pixels, before it is decoded.
  void take(int64_t width, int64_t height, int64_t bytesPerPixel);
  // Books bytes that are not a cel of a size (a raw cel's bytes as they stand).
  void take(int64_t bytes);
  // Books the memory that the read keeps for something other than a cel image; what names it in the
  // error ("a user data chunk", "a palette chunk's 5 entries").
  void keep(int64_t bytes, std::string_view what);
  int64_t get_used() const { return cels + kept; }

  const ReaderLimits limits;

 private:
  [[noreturn]] void refuse(int64_t bytes, std::string_view what) const;

  int64_t cels = 0;
  int64_t kept = 0;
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

  // Books kept bytes against the budget; without one, against the default limits alone.
  void keep(int64_t bytes, std::string_view what) const;
};

}  // namespace ase::types
