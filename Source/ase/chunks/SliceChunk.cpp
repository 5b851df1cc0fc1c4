/*
 * Reads and writes a slice chunk: the key count, flags, 4 reserved bytes and a name, then keys
 * whose layout depends on flag bits 1 and 2. keySize gives each key's byte count, used both for
 * the bounds check on read and for the size on write, and the same bits pick the optional fields
 * in both directions. has9Slices and hasPivot are set only on read, and only when at least one key
 * exists; the writer goes by flags alone.
 */
#include "ase/chunks/SliceChunk.h"

#include "ase/types/Footprint.h"
#include "vyx/Error.h"

namespace ase::chunks {

std::shared_ptr<SliceChunk> SliceChunk::fromBytes(std::span<const uint8_t> body, const types::ReadContext& context) {
  types::BytesInput input(body);
  auto chunk = std::make_shared<SliceChunk>();
  chunk->numSliceKeys = input.readInt32();
  chunk->flags = input.readInt32();
  input.skip(4);
  chunk->name = input.readString();
  // The count is checked against the remaining body, with the per-key size that flags gives,
  // before any key is allocated.
  input.requireItems(chunk->numSliceKeys, chunk->keySize());
  if (chunk->numSliceKeys > 0) {
    // Books each key's object and its pointer slot in the vector.
    context.keep(chunk->numSliceKeys *
                     (types::footprint::shared<SliceKey>() + types::footprint::slot<std::shared_ptr<SliceKey>>()),
                 "a slice chunk's " + types::counted(chunk->numSliceKeys, "key", "keys"));
  }
  for (int32_t i = 0; i < chunk->numSliceKeys; ++i) {
    auto key = std::make_shared<SliceKey>();
    key->frameNumber = input.readInt32();
    key->xOrigin = input.readInt32();
    key->yOrigin = input.readInt32();
    key->width = input.readInt32();
    key->height = input.readInt32();
    if (chunk->flags & 1) {
      chunk->has9Slices = true;
      key->xCenter = input.readInt32();
      key->yCenter = input.readInt32();
      key->centerWidth = input.readInt32();
      key->centerHeight = input.readInt32();
    }
    if (chunk->flags & 2) {
      chunk->hasPivot = true;
      key->xPivot = input.readInt32();
      key->yPivot = input.readInt32();
    }
    chunk->sliceKeys.push_back(std::move(key));
  }
  chunk->keepTrailingBytes(input);
  // readString always sets name, so dereferencing it is sound here.
  chunk->book(context, types::footprint::shared<SliceChunk>() + types::footprint::text(*chunk->name), "a slice chunk");
  return chunk;
}

// 20 bytes for frame, origin and size, 16 more for the centre with bit 1, and 8 more for the pivot
// with bit 2; e.g. flags 3 gives 44.
int64_t SliceChunk::keySize() const { return 20 + ((flags & 1) ? 16 : 0) + ((flags & 2) ? 8 : 0); }

int32_t SliceChunk::getSizeWithoutHeader() const {
  // 14 is the 12 bytes of count, flags and reserved plus the name's 2-byte length; e.g. the name
  // "hit" and two keys with flags 0 give 57.
  return bodySize(14 + static_cast<int64_t>(name.value_or("").size()) +
                  keySize() * static_cast<int64_t>(sliceKeys.size()));
}

vyx::Bytes SliceChunk::toBytes(types::BytesOutput* output) {
  types::BytesOutput own;
  types::BytesOutput& out = output ? *output : own;
  // Checked before the header, so a nameless slice writes nothing.
  if (!name) throw vyx::Error("The slice has no name");
  if (sliceKeys.size() > INT32_MAX) throw vyx::Error(types::BytesOutput::OVERFLOW_ERROR);
  writeHeaderBytes(out);
  // The held key count replaces any stale value from reading or editing.
  numSliceKeys = static_cast<int32_t>(sliceKeys.size());
  out.writeInt32(numSliceKeys);
  out.writeInt32(flags);
  // The reserved bytes are written as zeros.
  out.writeInt32(0);
  out.writeString(*name);
  for (const auto& key : sliceKeys) {
    out.writeInt32(key->frameNumber);
    out.writeInt32(key->xOrigin);
    out.writeInt32(key->yOrigin);
    out.writeInt32(key->width);
    out.writeInt32(key->height);
    if (flags & 1) {
      out.writeInt32(key->xCenter);
      out.writeInt32(key->yCenter);
      out.writeInt32(key->centerWidth);
      out.writeInt32(key->centerHeight);
    }
    if (flags & 2) {
      out.writeInt32(key->xPivot);
      out.writeInt32(key->yPivot);
    }
  }
  writeTrailingBytes(out);
  return out.getBytes();
}

}  // namespace ase::chunks
