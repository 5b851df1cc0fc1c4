// Byte buffers shared by reference: the buffer itself, never a copy.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace vyx {

using ByteVector = std::vector<uint8_t>;
using Bytes = std::shared_ptr<ByteVector>;

inline Bytes makeBytes(size_t size = 0, uint8_t value = 0) { return std::make_shared<ByteVector>(size, value); }
inline Bytes makeBytes(ByteVector data) { return std::make_shared<ByteVector>(std::move(data)); }

}  // namespace vyx
