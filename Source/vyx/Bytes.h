// Byte buffers shared by reference: the buffer itself, never a copy.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

namespace vyx {

// Stands for a byte that is written before it is read: a buffer made of them skips the zero fill.
struct Unset {};

// std::allocator's behaviour (value-initialised elements, so resize and sized construction zero the
// bytes), plus one exception: constructing from Unset leaves the byte as the memory had it.
template <class T>
struct ByteAllocator {
  using value_type = T;
  ByteAllocator() = default;
  template <class U>
  ByteAllocator(const ByteAllocator<U>&) noexcept {}
  T* allocate(size_t n) { return std::allocator<T>().allocate(n); }
  void deallocate(T* p, size_t n) noexcept { std::allocator<T>().deallocate(p, n); }
  template <class U>
  void construct(U*, Unset) noexcept {}
  template <class U>
  bool operator==(const ByteAllocator<U>&) const noexcept {
    return true;
  }
};

using ByteVector = std::vector<uint8_t, ByteAllocator<uint8_t>>;
using Bytes = std::shared_ptr<ByteVector>;

inline Bytes makeBytes(size_t size = 0, uint8_t value = 0) { return std::make_shared<ByteVector>(size, value); }
inline Bytes makeBytes(ByteVector data) { return std::make_shared<ByteVector>(std::move(data)); }
// A copy of a byte vector of another allocator.
template <class Allocator>
Bytes makeBytes(const std::vector<uint8_t, Allocator>& data) {
  return std::make_shared<ByteVector>(data.begin(), data.end());
}

// Byte-for-byte comparison with a plain byte vector.
inline bool operator==(const ByteVector& a, const std::vector<uint8_t>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

namespace detail {
// Counts positions and yields Unset: a vector built from a range of them has its exact size at once.
struct UnsetIterator {
  using iterator_category = std::forward_iterator_tag;
  using value_type = Unset;
  using difference_type = std::ptrdiff_t;
  using pointer = const Unset*;
  using reference = Unset;
  size_t at = 0;
  Unset operator*() const { return {}; }
  UnsetIterator& operator++() {
    ++at;
    return *this;
  }
  UnsetIterator operator++(int) { return {at++}; }
  bool operator==(const UnsetIterator&) const = default;
};
}  // namespace detail

// size bytes of whatever the memory held: for a buffer that is filled whole right away.
inline Bytes makeUnsetBytes(size_t size) {
  return std::make_shared<ByteVector>(detail::UnsetIterator{0}, detail::UnsetIterator{size});
}

}  // namespace vyx
