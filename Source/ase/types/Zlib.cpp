#include "ase/types/Zlib.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <string>

#include "ase/types/Buffers.h"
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

// One inflater per thread, reset for every stream: a document's cels do not each set one up.
z_stream& freshInflater() {
  thread_local Inflater inflater;
  if (inflateReset(&inflater.stream) != Z_OK) throw vyx::Error("Invalid zlib stream");
  return inflater.stream;
}

[[noreturn]] void fail(const z_stream& stream) {
  std::string text = "Invalid zlib stream";
  if (stream.msg) text += std::string(": ") + stream.msg;
  throw vyx::Error(text);
}

}  // namespace

vyx::Bytes Zlib::inflate(std::span<const uint8_t> input, size_t size) {
  if (input.size() > std::numeric_limits<uInt>::max() || size > std::numeric_limits<uInt>::max()) {
    throw vyx::Error("Compressed cel data too large");
  }
  z_stream& stream = freshInflater();
  stream.next_in = const_cast<Bytef*>(input.data());
  stream.avail_in = static_cast<uInt>(input.size());
  // A spare of the image's size is taken whole. Otherwise the image grows as the stream yields
  // bytes: it starts at the stream's own length (at least FIRST_ROOM) and doubles up to its size,
  // within memory reserved for what a stream of this length can yield at most (deflate's 1032:1),
  // whose untouched pages cost nothing.
  Buffers::Owned out = Buffers::spare(size);
  size_t room = size;
  if (!out) {
    out = Buffers::fresh();
    size_t most = input.size() > size / MAX_RATIO ? size : input.size() * MAX_RATIO;
    out->reserve(std::min(size, std::max(FIRST_ROOM, most)));
    room = std::min(size, std::max(FIRST_ROOM, input.size()));
    out->resize(room);
  }
  // zlib refuses a null output even when it has no room; an empty cel points at a spare byte.
  Bytef spare = 0;
  int result;
  for (;;) {
    size_t done = stream.total_out;
    stream.next_out = room > 0 ? out->data() + done : &spare;
    stream.avail_out = static_cast<uInt>(room - done);
    // With room for the whole image zlib uses the output as its window and finishes in one call.
    result = ::inflate(&stream, Z_FINISH);
    if (result == Z_STREAM_END || stream.avail_out > 0 || (result != Z_OK && result != Z_BUF_ERROR)) break;
    if (room == size) {
      // Full, but the stream has not ended: one more byte tells a longer image from a missing tail.
      stream.next_out = &spare;
      stream.avail_out = 1;
      result = ::inflate(&stream, Z_FINISH);
      if (stream.avail_out == 0) {
        throw vyx::Error("Compressed cel data inflates past the cel's size (" + std::to_string(size) + " bytes)");
      }
      break;
    }
    room = std::min(size, room * 2);
    out->resize(room);
  }
  if (result == Z_BUF_ERROR && stream.avail_in == 0) throw vyx::Error("Invalid zlib stream: unexpected end");
  if (result != Z_STREAM_END) fail(stream);
  if (stream.total_out < size) {
    throw vyx::Error("Compressed cel data inflates to " + std::to_string(stream.total_out) +
                     " bytes, short of the cel's size (" + std::to_string(size) + " bytes)");
  }
  return Buffers::share(std::move(out));
}

vyx::Bytes Zlib::deflate(std::span<const uint8_t> bytes, int level) {
  // One deflater per thread and level, reset for every image: its state of some hundred kilobytes is
  // not asked of the heap (and handed back to the kernel) for each pixel a cel view writes.
  struct Deflater {
    z_stream stream{};
    int level = -2;
    bool ready = false;
    ~Deflater() {
      if (ready) deflateEnd(&stream);
    }
  };
  thread_local Deflater deflater;
  if (!deflater.ready || deflater.level != level) {
    if (deflater.ready) deflateEnd(&deflater.stream);
    deflater.stream = z_stream{};
    deflater.ready = deflateInit(&deflater.stream, level) == Z_OK;
    if (!deflater.ready) throw vyx::Error("Deflate failed");
    deflater.level = level;
  } else if (deflateReset(&deflater.stream) != Z_OK) {
    throw vyx::Error("Deflate failed");
  }
  z_stream& stream = deflater.stream;
  if (bytes.size() > std::numeric_limits<uInt>::max()) throw vyx::Error("Deflate failed");
  uLong bound = deflateBound(&stream, static_cast<uLong>(bytes.size()));
  auto out = vyx::makeBytes(static_cast<size_t>(bound));
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = out->data();
  stream.avail_out = static_cast<uInt>(bound);
  if (::deflate(&stream, Z_FINISH) != Z_STREAM_END) throw vyx::Error("Deflate failed");
  out->resize(stream.total_out);
  out->shrink_to_fit();
  return out;
}

}  // namespace ase::types
