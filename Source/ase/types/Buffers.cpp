#include "ase/types/Buffers.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VYX_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VYX_ASAN 1
#endif
#endif
#ifdef VYX_ASAN
#include <sanitizer/asan_interface.h>
#define VYX_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define VYX_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define VYX_POISON(p, n) ((void)(p), (void)(n))
#define VYX_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace ase::types {

namespace {

// Spares keep their size, so that one taken for the same size again is not filled again. Their
// memory is poisoned for the address sanitizer while it is spare.
struct Spares {
  std::vector<vyx::ByteVector*> list;
  size_t bytes = 0;

  void free(vyx::ByteVector* vector) {
    VYX_UNPOISON(vector->data(), vector->capacity());
    delete vector;
  }
  void clear() {
    for (auto* vector : list) free(vector);
    list.clear();
    bytes = 0;
  }
  ~Spares();
};

// Set once the thread's spares are gone: buffers let go after that are freed at once.
thread_local bool sparesGone = false;

Spares::~Spares() {
  clear();
  sparesGone = true;
}

Spares* spares() {
  if (sparesGone) return nullptr;
  thread_local Spares own;
  return &own;
}

}  // namespace

void Buffers::Recycle::operator()(vyx::ByteVector* vector) const noexcept {
  if (!vector) return;
  Spares* kept = spares();
  size_t cost = vector->capacity();
  if (!kept || cost == 0 || cost > MAX_SPARE_BYTES) {
    delete vector;
    return;
  }
  while (!kept->list.empty() && (kept->list.size() >= MAX_SPARES || kept->bytes + cost > MAX_SPARE_BYTES)) {
    kept->bytes -= kept->list.front()->capacity();
    kept->free(kept->list.front());
    kept->list.erase(kept->list.begin());
  }
  VYX_POISON(vector->data(), vector->capacity());
  kept->list.push_back(vector);
  kept->bytes += cost;
}

Buffers::Owned Buffers::spare(size_t size) {
  Spares* kept = spares();
  if (!kept || size == 0) return nullptr;
  // The smallest spare that already holds size bytes, if its memory is at most twice that.
  auto best = kept->list.end();
  for (auto it = kept->list.begin(); it != kept->list.end(); ++it) {
    if ((*it)->size() < size || (*it)->capacity() - size > size) continue;
    if (best == kept->list.end() || (*it)->size() < (*best)->size()) best = it;
  }
  if (best == kept->list.end()) return nullptr;
  vyx::ByteVector* vector = *best;
  kept->list.erase(best);
  kept->bytes -= vector->capacity();
  VYX_UNPOISON(vector->data(), vector->capacity());
  vector->resize(size);
  return Owned(vector);
}

vyx::Bytes Buffers::copyOf(const uint8_t* data, size_t size) {
  Owned vector = spare(size);
  if (vector) {
    std::memcpy(vector->data(), data, size);
  } else {
    vector = Owned(new vyx::ByteVector(data, data + size));
  }
  return share(std::move(vector));
}

void Buffers::clear() {
  if (Spares* kept = spares()) kept->clear();
}

}  // namespace ase::types
