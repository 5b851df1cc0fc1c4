// Reads arbitrary bytes as an assets ROM, raw and as a zlib stream: any failure must be a clean
// vyx::Error, never a crash, a leak or an unbounded allocation.
#include <cstddef>
#include <cstdint>

#include "vyx/Error.h"
#include "vyx/Trace.h"
#include "vyx/rom/Rom.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vyx::setTraceSink([](const std::string&) {});
  auto bytes = vyx::makeBytes(vyx::ByteVector(data, data + size));
  for (bool compressed : {false, true}) {
    try {
      auto rom = vyx::rom::Rom::fromBytes(bytes, compressed);
      for (const auto& [name, map] : rom->tilemaps) {
        if (map) map->get(0, 0);
      }
    } catch (const vyx::Error&) {
    }
  }
  return 0;
}
