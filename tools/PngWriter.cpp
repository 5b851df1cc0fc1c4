/*
 * Builds a PNG in memory. encode checks the size, puts filter byte 0 before each RGBA row, and
 * packs all rows with zlib into a single IDAT chunk between IHDR and IEND. putChunk frames each
 * chunk with its big-endian length and CRC. write encodes first and opens the file only
 * afterwards, so a picture that fails to encode touches no file.
 */
#include "tools/PngWriter.h"

#include <zlib.h>

#include <fstream>
#include <stdexcept>

namespace tools {

namespace {

// The largest length a PNG chunk may declare, 2^31 - 1.
constexpr int64_t MAX_CHUNK = 0x7fffffff;

void putU32(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value >> 24));
  out.push_back(static_cast<uint8_t>(value >> 16));
  out.push_back(static_cast<uint8_t>(value >> 8));
  out.push_back(static_cast<uint8_t>(value));
}

void putChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& payload) {
  putU32(out, static_cast<uint32_t>(payload.size()));
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), payload.begin(), payload.end());
  // The CRC covers the type and payload but not the length, so it starts at start, just past the
  // length.
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, out.data() + start, static_cast<uInt>(out.size() - start));
  putU32(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::vector<uint8_t> PngWriter::encode(int32_t width, int32_t height, const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0) throw std::runtime_error("PNG size must be positive");
  int64_t rowBytes = int64_t{width} * 4;
  if (static_cast<int64_t>(rgba.size()) != rowBytes * height) {
    throw std::runtime_error("PNG pixel buffer does not match its size");
  }
  // One filter byte per row, so a picture 640 pixels wide has 2561 bytes a row. The cap keeps the
  // unpacked rows below the chunk limit too.
  int64_t rawSize = (rowBytes + 1) * height;
  if (rawSize > MAX_CHUNK) throw std::runtime_error("PNG picture too large");

  // Every row starts with filter type 0 (none).
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(rawSize));
  for (int64_t y = 0; y < height; ++y) {
    raw.push_back(0);
    auto row = rgba.begin() + static_cast<std::ptrdiff_t>(y * rowBytes);
    raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
  }
  // compressBound gives the worst case, and compress2 lowers packedSize to the bytes it used.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("PNG compression failed");
  }
  if (static_cast<int64_t>(packedSize) > MAX_CHUNK) throw std::runtime_error("PNG picture too large");
  packed.resize(packedSize);

  std::vector<uint8_t> header;
  putU32(header, static_cast<uint32_t>(width));
  putU32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, not interlaced

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  putChunk(out, "IHDR", header);
  putChunk(out, "IDAT", packed);
  putChunk(out, "IEND", {});
  return out;
}

void PngWriter::write(const std::string& path, int32_t width, int32_t height, const std::vector<uint8_t>& rgba) {
  std::vector<uint8_t> png = encode(width, height, rgba);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  file.close();
  // Checked after close, so a failure to open, write or flush ends here.
  if (!file) throw std::runtime_error("Cannot write " + path);
}

}  // namespace tools
