// Base of every chunk kind of a frame, and the chunk reader that picks the kind by type code.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "ase/chunks/ChunkHeader.h"
#include "ase/types/BytesInput.h"
#include "ase/types/ReaderLimits.h"
#include "ase/types/Serializable.h"
#include "vyx/Bytes.h"

namespace ase::chunks {

class UserDataChunk;

class Chunk : public types::Serializable {
 public:
  static constexpr const char* CLASS_PATH = "ase.chunks.Chunk";

  // With createHeader, the chunk gets a new header of the given type; readers make chunks without one.
  explicit Chunk(bool createHeader = false, int32_t type = 0);

  // Reads one whole chunk, header first. Gives null for a chunk kind or cel type that is not known.
  // The context gives a compressed cel its pixel size and its file buffer; the reader of every kind
  // books what it keeps (its object, texts, entries, images) against the context's budget.
  static std::shared_ptr<Chunk> fromBytes(std::span<const uint8_t> bytes, const types::ReadContext& context = {});

  virtual int32_t getSizeWithoutHeader() const;
  vyx::Bytes toBytes(types::BytesOutput* output = nullptr) override;

  // Sets the header's size from the body and writes the header.
  void writeHeaderBytes(types::BytesOutput& output);
  int32_t get_size() const;
  virtual const char* classPath() const { return CLASS_PATH; }

  std::optional<ChunkHeader> header;
  // The user data that followed this chunk in its frame; a link only, never written through here.
  std::shared_ptr<UserDataChunk> userData;
  // Bytes behind the fields this kind reads (fields of newer format versions), written back as read.
  vyx::ByteVector trailingBytes;

 protected:
  void keepTrailingBytes(types::BytesInput& input);
  // Books the given bytes of the chunk and its trailing bytes against the read's budget; what names
  // the chunk in the error.
  void book(const types::ReadContext& context, int64_t bytes, std::string_view what) const;
  // A body size: the given field bytes plus the trailing bytes, checked against the 32-bit range.
  int32_t bodySize(int64_t fieldBytes) const;
  void writeTrailingBytes(types::BytesOutput& output) const;
};

}  // namespace ase::chunks
