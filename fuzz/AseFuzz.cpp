// Reads arbitrary bytes as an Aseprite document and writes back what was read. A document that was
// written must read again and write the very same bytes. Small reader limits keep the time on the
// structure of the input rather than on filling memory for the images it claims.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "ase/Ase.h"
#include "vyx/Error.h"
#include "vyx/Trace.h"

namespace {
const ase::types::ReaderLimits limits{int64_t{1} << 20, int64_t{4} << 20};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (vyx::setTraceSink([](const std::string&) {}), true);
  (void)quiet;
  std::shared_ptr<ase::Ase> document;
  try {
    document = ase::Ase::fromBytes(std::span<const uint8_t>(data, size), limits);
  } catch (const vyx::Error&) {
    return 0;
  }
  vyx::Bytes written;
  try {
    written = document->toBytes();
  } catch (const vyx::Error&) {
    // Some documents cannot be written: a mask chunk, a value too large for its field.
    return 0;
  }
  auto again = ase::Ase::fromBytes(*written, limits);
  if (*again->toBytes() != *written) std::abort();
  return 0;
}
