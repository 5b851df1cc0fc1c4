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
  if (bytes > limits.documentBytes - get_used()) refuse(bytes, "a cel");
  cels += bytes;
}

void DecodeBudget::keep(int64_t bytes, std::string_view what) {
  if (bytes > limits.documentBytes - get_used()) refuse(bytes, what);
  kept += bytes;
}

void DecodeBudget::refuse(int64_t bytes, std::string_view what) const {
  throw vyx::Error("Document too large: its cels decode to " + std::to_string(cels) + " bytes and its frames and " +
                   "chunks keep " + std::to_string(kept) + " bytes before " + std::string(what) + " of " +
                   std::to_string(bytes) + " bytes (documentBytes limit: at most " +
                   std::to_string(limits.documentBytes) + ")");
}

void ReadContext::keep(int64_t bytes, std::string_view what) const {
  if (budget) {
    budget->keep(bytes, what);
  } else {
    DecodeBudget(ReaderLimits{}).keep(bytes, what);
  }
}

}  // namespace ase::types
