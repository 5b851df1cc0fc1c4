// What the reader's structures hold on the heap, as the C library's allocator counts it: the sizes a
// read books against its document budget for what it keeps.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ase::types::footprint {

// A block asked for size bytes: the size and one word in front, in steps of 16 bytes, 32 at least.
constexpr int64_t block(int64_t size) { return size <= 0 ? 0 : std::max<int64_t>(32, (size + 8 + 15) / 16 * 16); }

// An object made with std::make_shared: it and its control block in one block.
template <class T>
constexpr int64_t shared() {
  return block(int64_t{sizeof(T)} + 16);
}

// One more element of a vector that grows by doubling: room for two.
template <class T>
constexpr int64_t slot() {
  return 2 * int64_t{sizeof(T)};
}

// A node of a std::map or std::set: its colour and three links, then the value.
template <class T>
constexpr int64_t node() {
  return block(32 + int64_t{sizeof(T)});
}

// The buffer of a text that does not fit in the string itself.
inline int64_t text(const std::string& value) {
  const auto* inside = reinterpret_cast<const char*>(&value);
  bool local = value.data() >= inside && value.data() < inside + sizeof(std::string);
  return local ? 0 : block(static_cast<int64_t>(value.capacity()) + 1);
}

template <class T>
int64_t buffer(const std::vector<T>& values) {
  return block(static_cast<int64_t>(values.capacity() * sizeof(T)));
}

}  // namespace ase::types::footprint
