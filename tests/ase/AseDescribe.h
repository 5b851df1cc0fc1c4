// A text of every field of a document, chunk by chunk, so that two documents can be compared.
#pragma once

#include <sstream>
#include <string>

#include "ase/Ase.h"
#include "ase/AseTestSupport.h"
#include "ase/Cel.h"
#include "ase/chunks/CelChunk.h"
#include "ase/chunks/CelExtraChunk.h"
#include "ase/chunks/ColorProfileChunk.h"
#include "ase/chunks/LayerChunk.h"
#include "ase/chunks/MaskChunk.h"
#include "ase/chunks/OldPaleteChunk.h"
#include "ase/chunks/PaletteChunk.h"
#include "ase/chunks/SliceChunk.h"
#include "ase/chunks/TagsChunk.h"
#include "ase/chunks/UserDataChunk.h"

namespace testing_support {

// The length and a hash of the bytes: enough to tell two buffers apart, and quick on large cels.
inline std::string bytesText(std::span<const uint8_t> bytes) {
  // Each byte is xored into a 64-bit running value, which is then multiplied by a fixed constant.
  // Unsigned arithmetic wraps, so long buffers stay well defined. The length is printed as well,
  // so an empty span still gives a fixed text that begins "0#".
  uint64_t hash = 1469598103934665603ull;
  for (uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
  return std::to_string(bytes.size()) + "#" + std::to_string(hash);
}
// A null buffer prints "none" rather than a length and hash, so a missing buffer and an empty one
// describe differently.
inline std::string bytesText(const vyx::Bytes& bytes) {
  return bytes ? bytesText(std::span<const uint8_t>(*bytes)) : "none";
}
// This does the same for shared bytes through their span: null gives "none", anything else gives
// its length and hash.
inline std::string bytesText(const ase::types::SharedBytes& bytes) { return bytes ? bytesText(bytes.span()) : "none"; }

// Writes the fields every chunk has, then the fields of the first class in the chain that the
// dynamic casts match. If one chunk class derived from another, the earlier cast in the chain
// would win.
inline std::string describe(const ase::chunks::Chunk& chunk) {
  using namespace ase::chunks;
  std::ostringstream s;
  // Trailing bytes are written in full hex, not hashed, so any bytes a chunk kept past its known
  // fields must match byte for byte.
  s << "type " << chunk.header->type << " trailing " << hexOf(chunk.trailingBytes) << " userData "
    << (chunk.userData ? "yes" : "no") << ": ";
  if (auto* c = dynamic_cast<const LayerChunk*>(&chunk)) {
    s << c->flags << ' ' << c->layerType << ' ' << c->childLevel << ' ' << c->defaultWidth << ' ' << c->defaultHeight
      << ' ' << c->blendMode << ' ' << c->opacity << ' ' << c->name;
  } else if (auto* c = dynamic_cast<const CelChunk*>(&chunk)) {
    // Both pixel buffers go through bytesText, so a cel compares by the length and hash of its raw
    // data and of its compressed data. Either buffer prints "none" when absent.
    s << c->layerIndex << ' ' << c->xPosition << ' ' << c->yPosition << ' ' << c->opacity << ' ' << c->celType << ' '
      << c->width << ' ' << c->height << ' ' << c->linkedFrame << " extra " << (c->extra ? "yes" : "no") << " raw "
      << bytesText(c->rawData) << " z " << bytesText(c->compressedData);
  } else if (auto* c = dynamic_cast<const CelExtraChunk*>(&chunk)) {
    s << c->flags << ' ' << c->preciseXPosition << ' ' << c->preciseYPosition << ' ' << c->widthInSprite << ' '
      << c->heightInSprite;
  } else if (auto* c = dynamic_cast<const ColorProfileChunk*>(&chunk)) {
    s << c->colorProfileType << ' ' << c->flags << ' ' << c->gamma << ' ' << bytesText(c->iccProfileData);
  } else if (auto* c = dynamic_cast<const MaskChunk*>(&chunk)) {
    s << c->xPosition << ' ' << c->yPosition << ' ' << c->width << ' ' << c->height;
  } else if (auto* c = dynamic_cast<const TagsChunk*>(&chunk)) {
    // The stored count is printed beside the tags actually held, so a count that disagrees with
    // the list shows up as a difference.
    s << c->numTags;
    for (const auto& t : c->tags) {
      s << " [" << t.fromFrame << ' ' << t.toFrame << ' ' << t.animDirection << ' ' << t.tagColor << ' ' << t.extraByte
        << ' ' << t.tagName << ']';
    }
  } else if (auto* c = dynamic_cast<const PaletteChunk*>(&chunk)) {
    s << c->paletteSize << ' ' << c->firstColorIndex << ' ' << c->lastColorIndex;
    // Each entry shows its key, flags, colour text and name, with "-" written for an entry that
    // has no name.
    for (const auto& [index, e] : c->entries)
      s << " [" << index << ' ' << e.flags << ' ' << e.toString() << ' ' << e.name.value_or("-") << ']';
  } else if (auto* c = dynamic_cast<const OldPaleteChunk*>(&chunk)) {
    // The same holds here: the packet count, then each packet's skip, its own count and every
    // colour as red,green,blue.
    s << c->numPackets;
    for (const auto& p : c->packets) {
      s << " [" << p.skipEntries << ' ' << p.numColors;
      for (const auto& color : p.colors) s << ' ' << color.red << ',' << color.green << ',' << color.blue;
      s << ']';
    }
  } else if (auto* c = dynamic_cast<const UserDataChunk*>(&chunk)) {
    s << c->flags << ' ' << c->hasText << ' ' << c->text.value_or("-") << ' ' << c->hasColor << ' ' << c->red << ' '
      << c->green << ' ' << c->blue << ' ' << c->alpha;
  } else if (auto* c = dynamic_cast<const SliceChunk*>(&chunk)) {
    // Every slice key prints its centre and pivot fields whether or not has9Slices or hasPivot is
    // set, so stale values in unused fields still count as differences.
    s << c->numSliceKeys << ' ' << c->flags << ' ' << c->name.value_or("-") << ' ' << c->has9Slices << ' '
      << c->hasPivot;
    for (const auto& k : c->sliceKeys) {
      s << " [" << k->frameNumber << ' ' << k->xOrigin << ' ' << k->yOrigin << ' ' << k->width << ' ' << k->height
        << ' ' << k->xCenter << ' ' << k->yCenter << ' ' << k->centerWidth << ' ' << k->centerHeight << ' ' << k->xPivot
        << ' ' << k->yPivot << ']';
    }
  } else {
    // Any other chunk class still contributes its type, its trailing bytes and its user-data flag,
    // but nothing of its body.
    s << "unknown kind";
  }
  return s.str();
}

// Builds the document text from the header text starting at its magic line, then one line of layer
// names with flags, then for each frame its duration, its cels as index:widthxheight, and one
// indented line per chunk.
inline std::string describe(const ase::Ase& document) {
  std::ostringstream s;
  auto header = document.header->toString();
  // The file size and frame count are recomputed on write; everything else must match.
  s << header.substr(header.find("\n  magic")) << '\n';
  s << "layers";
  for (const auto& layer : document.layers) s << ' ' << layer->get_name() << '/' << layer->chunk->flags;
  s << '\n';
  for (const auto& frame : document.frames) {
    s << "frame " << frame->get_duration() << " cels";
    for (const auto& [index, cel] : frame->cels)
      s << ' ' << index << ':' << cel->get_width() << 'x' << cel->get_height();
    s << '\n';
    for (const auto& chunk : frame->chunks) s << "  " << describe(*chunk) << '\n';
  }
  return s.str();
}

}  // namespace testing_support
