#include "ase/types/ReaderLimits.h"

#include <string>

#include "vyx/Error.h"

namespace ase::types {

void DecodeBudget::take(int64_t width, int64_t height, int64_t bytesPerPixel) {
  int64_t size = width * height * bytesPerPixel;
  if (size > limits.celBytes) {
    throw vyx::Error("Cel too large: " + std::to_string(width) + " x " + std::to_string(height) + " pixels x " +
                     std::to_string(bytesPerPixel) + " bytes per pixel = " + std::to_string(size) +
                     " bytes (celBytes limit: at most " + std::to_string(limits.celBytes) + ")");
  }
  take(size);
}

void DecodeBudget::take(int64_t bytes) {
  if (bytes > limits.celBytes) {
    throw vyx::Error("Cel too large: " + std::to_string(bytes) + " bytes (celBytes limit: at most " +
                     std::to_string(limits.celBytes) + ")");
  }
  if (bytes > limits.documentBytes - used) {
    throw vyx::Error("Document too large: its cels decode to " + std::to_string(used) + " bytes before a cel of " +
                     std::to_string(bytes) + " bytes (documentBytes limit: at most " +
                     std::to_string(limits.documentBytes) + ")");
  }
  used += bytes;
}

}  // namespace ase::types
