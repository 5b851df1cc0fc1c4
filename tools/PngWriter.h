// Encodes 8-bit RGBA pictures as PNG files, for the build-time programs that draw artwork.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

class PngWriter {
 public:
  PngWriter() = delete;

  // rgba holds width x height pixels, top row first, 4 bytes a pixel (red, green, blue, alpha).
  // Both fail with a std::runtime_error on a size of 0 or less, a buffer of the wrong length or a
  // picture too large for one PNG data chunk; write also when the file cannot be written.
  static std::vector<uint8_t> encode(int32_t width, int32_t height, const std::vector<uint8_t>& rgba);
  static void write(const std::string& path, int32_t width, int32_t height, const std::vector<uint8_t>& rgba);
};

}  // namespace tools
