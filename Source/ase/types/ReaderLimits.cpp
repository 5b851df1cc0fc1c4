/*
 * DecodeBudget keeps two running totals: bytes of cel images and bytes kept otherwise. Their sum
 * is checked against documentBytes before each booking, and cel bookings are also checked against
 * celBytes. A refused booking throws and leaves both totals unchanged. ReadContext::keep forwards
 * to the read's budget when one is set.
 */
#include "ase/types/ReaderLimits.h"

#include <limits>
#include <string>

#include "vyx/Error.h"

namespace ase::types {

void DecodeBudget::take(int64_t width, int64_t height, int64_t bytesPerPixel) {
  // For example, 8192 × 8192 × 4 = 268435456, which is exactly the default celBytes and passes.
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
  // Compared against documentBytes minus what is used, not against used plus bytes, so a huge
  // booking cannot overflow the sum.
  if (bytes > limits.documentBytes - get_used()) refuse(bytes, "a cel");
  cels += bytes;
}

void DecodeBudget::keep(int64_t bytes, std::string_view what) {
  if (bytes > limits.documentBytes - get_used()) refuse(bytes, what);
  kept += bytes;
}

// Says what would pass the limit and what was kept before it, leaving out what is nothing.
void DecodeBudget::refuse(int64_t bytes, std::string_view what) const {
  const int64_t used = get_used();
  // The total is clamped to the int64 maximum so the sum in the message cannot overflow.
  const int64_t total =
      bytes > std::numeric_limits<int64_t>::max() - used ? std::numeric_limits<int64_t>::max() : used + bytes;
  std::string before;
  // For example, with no cels and 100 kept bytes this reads "after 100 bytes of frames and
  // chunks".
  if (cels > 0) before = std::to_string(cels) + " bytes of cels";
  if (kept > 0) before += (before.empty() ? "" : " and ") + std::to_string(kept) + " bytes of frames and chunks";
  throw vyx::Error("Document too large: " + std::to_string(bytes) + " bytes for " + std::string(what) +
                   " would bring it to " + std::to_string(total) + " bytes" +
                   (before.empty() ? "" : ", after " + before) + " (documentBytes limit: at most " +
                   std::to_string(limits.documentBytes) + ")");
}

std::string counted(int64_t count, std::string_view one, std::string_view many) {
  // Only a count of exactly 1 takes the singular, so 0 gives "0 tags".
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

void ReadContext::keep(int64_t bytes, std::string_view what) const {
  if (budget) {
    budget->keep(bytes, what);
  } else {
    // Without a budget, a temporary one with the default limits checks this booking alone. Nothing
    // accumulates, so only a single booking over documentBytes fails.
    DecodeBudget(ReaderLimits{}).keep(bytes, what);
  }
}

}  // namespace ase::types
