/*
 * Reads and writes the body of a tags chunk. The body is a 16-bit tag count and 8 skipped bytes,
 * then for each tag: two 16-bit frame numbers, a direction byte, 8 reserved bytes, a 24-bit
 * colour, one more byte and a length-prefixed name. fromBytes books memory against the read's
 * budget before it builds the tags. toBytes writes the header, the body and then any trailing
 * bytes kept from the read.
 */
#include "ase/chunks/TagsChunk.h"

#include "ase/types/Footprint.h"
#include "vyx/Error.h"

namespace ase::chunks {

std::shared_ptr<TagsChunk> TagsChunk::fromBytes(std::span<const uint8_t> body, const types::ReadContext& context) {
  types::BytesInput input(body);
  auto chunk = std::make_shared<TagsChunk>();
  chunk->numTags = input.readUInt16();
  input.skip(8);
  // With an empty name a tag takes 19 bytes (2+2+1+8+3+1+2), so a count the body cannot hold fails
  // before anything is reserved: 100 tags need at least 1900 remaining bytes.
  input.requireItems(chunk->numTags, 19);
  // Books the tag vector's block, plus one block of 8 bytes (32 as footprint::block counts it) for
  // each tag.
  context.keep(
      types::footprint::block(chunk->numTags * int64_t{sizeof(Tag)}) + chunk->numTags * types::footprint::block(8),
      "a tags chunk's " + types::counted(chunk->numTags, "tag", "tags"));
  chunk->tags.reserve(static_cast<size_t>(chunk->numTags));
  for (int32_t i = 0; i < chunk->numTags; ++i) {
    Tag tag;
    tag.fromFrame = input.readUInt16();
    tag.toFrame = input.readUInt16();
    tag.animDirection = input.readByte();
    auto reserved = input.read(8);
    // The reserved bytes are kept here, but toBytes writes zeros in their place.
    tag.reserved.assign(reserved.begin(), reserved.end());
    tag.tagColor = input.readInt24();
    tag.extraByte = input.readByte();
    tag.tagName = input.readString();
    context.keep(types::footprint::text(tag.tagName), "a tag's name");
    chunk->tags.push_back(std::move(tag));
  }
  // Whatever follows the last tag is kept for writeTrailingBytes.
  chunk->keepTrailingBytes(input);
  chunk->book(context, types::footprint::shared<TagsChunk>(), "a tags chunk");
  return chunk;
}

int32_t TagsChunk::getSizeWithoutHeader() const {
  int64_t size = 10;
  // 10 bytes are the count and the 8 skipped bytes. For example, tags "Idle" and "Run" give 10 +
  // 23 + 22 = 55.
  for (const Tag& tag : tags) size += 19 + static_cast<int64_t>(tag.tagName.size());
  return bodySize(size);
}

vyx::Bytes TagsChunk::toBytes(types::BytesOutput* output) {
  types::BytesOutput own;
  types::BytesOutput& out = output ? *output : own;
  // Checked before the header is written, so a count the 16-bit field cannot hold throws with
  // nothing written.
  if (tags.size() > 0xFFFF) throw vyx::Error(types::BytesOutput::OVERFLOW_ERROR);
  writeHeaderBytes(out);
  // Refreshed from tags, so a numTags set by hand cannot disagree with the tags written.
  numTags = static_cast<int32_t>(tags.size());
  out.writeUInt16(numTags);
  out.writeZeros(8);
  for (const Tag& tag : tags) {
    out.writeUInt16(tag.fromFrame);
    out.writeUInt16(tag.toFrame);
    out.writeByte(tag.animDirection);
    out.writeZeros(8);
    out.writeInt24(tag.tagColor);
    out.writeByte(tag.extraByte);
    out.writeString(tag.tagName);
  }
  writeTrailingBytes(out);
  return out.getBytes();
}

}  // namespace ase::chunks
