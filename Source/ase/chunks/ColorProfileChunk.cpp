/*
 * Reads and writes a color profile chunk: the profile type, flags, a fixed-point gamma and 8
 * reserved bytes, then, for EmbeddedICC only, a 32-bit length and that many profile bytes. The
 * read books the profile's buffer only when one was read. getSizeWithoutHeader and toBytes branch
 * on the same type test, so changing colorProfileType changes both the size and the layout.
 */
#include "ase/chunks/ColorProfileChunk.h"

#include "ase/types/Footprint.h"
#include "vyx/Error.h"

namespace ase::chunks {

std::shared_ptr<ColorProfileChunk> ColorProfileChunk::fromBytes(std::span<const uint8_t> body,
                                                                const types::ReadContext& context) {
  types::BytesInput input(body);
  auto chunk = std::make_shared<ColorProfileChunk>();
  chunk->colorProfileType = input.readUInt16();
  chunk->flags = input.readUInt16();
  chunk->gamma = input.readFixed();
  input.skip(8);
  // Other types carry no profile bytes, so iccProfileData stays unset for them.
  if (chunk->colorProfileType == EmbeddedICC) {
    int32_t length = input.readInt32();
    chunk->iccProfileData = input.readBytes(length);
  }
  chunk->keepTrailingBytes(input);
  int64_t profile = chunk->iccProfileData
                        ? types::footprint::shared<vyx::ByteVector>() + types::footprint::buffer(*chunk->iccProfileData)
                        : 0;
  chunk->book(context, types::footprint::shared<ColorProfileChunk>() + profile, "a color profile chunk");
  return chunk;
}

const vyx::Bytes& ColorProfileChunk::requireProfile() const {
  if (!iccProfileData) throw vyx::Error("colorProfileType is set to EmbeddedICC but iccProfileData is not set");
  return iccProfileData;
}

int32_t ColorProfileChunk::getSizeWithoutHeader() const {
  // 16 field bytes plus the 4-byte length; e.g. a 500-byte profile gives 520 before trailing
  // bytes.
  if (colorProfileType == EmbeddedICC) return bodySize(20 + static_cast<int64_t>(requireProfile()->size()));
  return bodySize(16);
}

vyx::Bytes ColorProfileChunk::toBytes(types::BytesOutput* output) {
  types::BytesOutput own;
  types::BytesOutput& out = output ? *output : own;
  writeHeaderBytes(out);
  out.writeUInt16(colorProfileType);
  out.writeUInt16(flags);
  out.writeFixed(gamma);
  out.writeZeros(8);
  // The profile is present here: if it were missing, writeHeaderBytes would already have thrown
  // through requireProfile.
  if (colorProfileType == EmbeddedICC) {
    out.writeInt32(static_cast<int32_t>(iccProfileData->size()));
    out.writeBytes(*iccProfileData);
  }
  writeTrailingBytes(out);
  return out.getBytes();
}

}  // namespace ase::chunks
