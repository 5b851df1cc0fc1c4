// A read-only byte range and what keeps it alive: a whole buffer of its own, or a view into a
// document's file buffer that holds on to that buffer.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "vyx/Bytes.h"

namespace ase::types {

class SharedBytes {
 public:
  SharedBytes() = default;
  SharedBytes(std::nullptr_t) {}
  // The whole buffer, shared.
  SharedBytes(vyx::Bytes bytes)
      : view(bytes ? std::span<const uint8_t>(*bytes) : std::span<const uint8_t>()), owner(std::move(bytes)) {}
  // A view into bytes that the owner keeps alive.
  SharedBytes(std::shared_ptr<const void> owner, std::span<const uint8_t> view) : view(view), owner(std::move(owner)) {}

  explicit operator bool() const { return static_cast<bool>(owner); }
  bool operator==(const SharedBytes& other) const {
    return owner == other.owner && view.data() == other.view.data() && view.size() == other.view.size();
  }
  const uint8_t* data() const { return view.data(); }
  size_t size() const { return view.size(); }
  const uint8_t* begin() const { return view.data(); }
  const uint8_t* end() const { return view.data() + view.size(); }
  std::span<const uint8_t> span() const { return view; }
  operator std::span<const uint8_t>() const { return view; }
  // A new buffer with the same bytes.
  vyx::Bytes copy() const { return vyx::makeBytes(vyx::ByteVector(begin(), end())); }

 private:
  std::span<const uint8_t> view;
  std::shared_ptr<const void> owner;
};

}  // namespace ase::types
