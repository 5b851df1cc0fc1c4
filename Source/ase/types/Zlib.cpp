#include "ase/types/Zlib.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <string>

#include "vyx/Error.h"

namespace ase::types {

namespace {

struct Inflater {
  z_stream stream{};
  Inflater() {
    if (inflateInit(&stream) != Z_OK) throw vyx::Error("Invalid zlib stream");
  }
  ~Inflater() { inflateEnd(&stream); }
};

[[noreturn]] void fail(const z_stream& stream) {
  std::string text = "Invalid zlib stream";
  if (stream.msg) text += std::string(": ") + stream.msg;
  throw vyx::Error(text);
}

}  // namespace

vyx::Bytes Zlib::inflate(std::span<const uint8_t> input, int64_t maxSize) {
  maxSize = std::max<int64_t>(maxSize, 0);
  Inflater inflater;
  z_stream& stream = inflater.stream;
  stream.next_in = const_cast<Bytef*>(input.data());
  stream.avail_in = static_cast<uInt>(std::min<size_t>(input.size(), std::numeric_limits<uInt>::max()));

  // One byte past the ceiling shows a stream that runs over it. The buffer grows with what the
  // stream really yields, so a size claimed by the file is never allocated up front.
  const int64_t ceiling = maxSize + 1;
  auto out = vyx::makeBytes();
  int64_t capacity = std::min<int64_t>(ceiling, std::max<int64_t>(4096, static_cast<int64_t>(input.size()) * 4));
  int64_t produced = 0;
  while (true) {
    out->resize(static_cast<size_t>(capacity));
    stream.next_out = out->data() + produced;
    stream.avail_out = static_cast<uInt>(std::min<int64_t>(capacity - produced, std::numeric_limits<uInt>::max()));
    uInt before = stream.avail_out;
    int result = ::inflate(&stream, Z_NO_FLUSH);
    produced += before - stream.avail_out;
    if (produced > maxSize) {
      throw vyx::Error("Compressed cel data inflates past the cel's size (" + std::to_string(maxSize) + " bytes)");
    }
    if (result == Z_STREAM_END) break;
    if (result == Z_BUF_ERROR && stream.avail_in == 0) throw vyx::Error("Invalid zlib stream: unexpected end");
    if (result != Z_OK && result != Z_BUF_ERROR) fail(stream);
    if (produced == capacity) capacity = std::min<int64_t>(ceiling, capacity * 2);
  }
  out->resize(static_cast<size_t>(produced));
  return out;
}

vyx::Bytes Zlib::deflate(std::span<const uint8_t> bytes, int level) {
  uLong bound = compressBound(static_cast<uLong>(bytes.size()));
  auto out = vyx::makeBytes(static_cast<size_t>(bound));
  uLongf length = bound;
  if (compress2(out->data(), &length, bytes.data(), static_cast<uLong>(bytes.size()), level) != Z_OK) {
    throw vyx::Error("Deflate failed");
  }
  out->resize(length);
  return out;
}

}  // namespace ase::types
