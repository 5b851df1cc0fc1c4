// Reads arbitrary bytes as an Aseprite document and writes back what was read. A document that was
// written must read again and write the very same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "ase/Ase.h"
#include "vyx/Error.h"
#include "vyx/Trace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (vyx::setTraceSink([](const std::string&) {}), true);
  (void)quiet;
  std::shared_ptr<ase::Ase> document;
  try {
    document = ase::Ase::fromBytes(std::span<const uint8_t>(data, size));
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
  auto again = ase::Ase::fromBytes(written);
  if (*again->toBytes() != *written) std::abort();
  return 0;
}
