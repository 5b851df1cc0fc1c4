/*
 * Reads, builds and writes Aseprite documents. Reading takes the 128-byte header, then as many
 * frames as the header counts, each sized by the int32 that begins it. The frames share one
 * context that carries bytes per pixel, the decode budget and the file buffer. The layer views are
 * then built from the first frame's layer chunks. Building starts from an empty header and one
 * frame, and addLayer and initPalette put their chunks into that first frame. Writing recomputes
 * the header's size and frame count, then writes the header and each frame in order.
 */
#include "ase/Ase.h"

#include "ase/Cel.h"
#include "ase/chunks/ColorProfileChunk.h"
#include "ase/types/Buffers.h"
#include "ase/types/BytesInput.h"
#include "ase/types/Footprint.h"
#include "vyx/Error.h"

namespace ase {

std::shared_ptr<Ase> Ase::fromBytes(std::span<const uint8_t> bytes, const types::ReaderLimits& limits) {
  return read(types::Buffers::copyOf(bytes.data(), bytes.size()), limits);
}

std::shared_ptr<Ase> Ase::fromBytes(vyx::ByteVector&& bytes, const types::ReaderLimits& limits) {
  return read(std::make_shared<const vyx::ByteVector>(std::move(bytes)), limits);
}

std::shared_ptr<Ase> Ase::read(std::shared_ptr<const vyx::ByteVector> file, const types::ReaderLimits& limits) {
  types::BytesInput input(*file);
  auto document = std::make_shared<Ase>();
  document->header = AseHeader::fromBytes(input.read(AseHeader::SIZE));
  types::DecodeBudget budget(limits);
  // The buffer moves into the context that every frame is read with.
  types::ReadContext context{Cel::bytesPerPixel(document->header->colorDepth), &budget, std::move(file)};
  for (int32_t i = 0; i < document->header->frames; ++i) {
    // peekInt32 leaves the size in place, so each frame reads its whole span, size field included.
    document->frames.push_back(Frame::fromBytes(input.read(input.peekInt32()), document, &context));
  }
  if (!document->frames.empty()) {
    auto found = document->frames.front()->chunkTypes.find(chunks::LayerChunk::TYPE);
    if (found != document->frames.front()->chunkTypes.end()) {
      auto count = static_cast<int64_t>(found->second.size());
      // The layer views that createLayers is about to build are charged to the budget first.
      budget.keep(count * (types::footprint::shared<Layer>() + types::footprint::slot<std::shared_ptr<Layer>>()),
                  "the views of its " + types::counted(count, "layer", "layers"));
    }
  }
  document->createLayers();
  return document;
}

std::shared_ptr<Ase> Ase::create(int32_t width, int32_t height, int32_t colorDepth,
                                 std::optional<std::vector<int32_t>> palette) {
  auto document = std::make_shared<Ase>();
  document->createHeader();
  document->header->colorDepth = colorDepth;
  document->header->width = width;
  document->header->height = height;
  document->createFirstFrame();
  // A palette passed with another depth is still added.
  if (colorDepth == 8 && !palette) palette = Palette::DB32;
  if (palette) document->initPalette(*palette);
  return document;
}

AseHeader& Ase::requireHeader() const {
  if (!header) throw vyx::Error("The document has no header");
  return *header;
}

Frame& Ase::requireFirstFrame() const {
  if (frames.empty()) throw vyx::Error("The document has no frames");
  return *frames.front();
}

int32_t Ase::get_fileSize() const {
  // Summed in 64 bits so that an overflow is caught: 128 plus frames of 1000 and 500 bytes gives
  // 1628.
  int64_t size = AseHeader::SIZE;
  for (const auto& frame : frames) size += frame->get_size();
  if (size > INT32_MAX) throw vyx::Error(types::BytesOutput::OVERFLOW_ERROR);
  return static_cast<int32_t>(size);
}

vyx::Bytes Ase::toBytes(types::BytesOutput* output) {
  AseHeader& head = requireHeader();
  head.fileSize = get_fileSize();
  head.frames = frames.size() > INT32_MAX ? INT32_MAX : static_cast<int32_t>(frames.size());
  types::BytesOutput own;
  types::BytesOutput& out = output ? *output : own;
  head.toBytes(&out);
  for (const auto& frame : frames) frame->toBytes(&out);
  return out.getBytes();
}

void Ase::createHeader() { header = std::make_shared<AseHeader>(); }

void Ase::createFirstFrame() {
  // weak_from_this is empty unless the document is already held by a shared_ptr, as create and
  // read make it.
  auto frame = std::make_shared<Frame>(nullptr, weak_from_this());
  frame->createHeader();
  frame->addChunk(std::make_shared<chunks::ColorProfileChunk>(true));
  // Replaces any frames already there.
  frames = {frame};
}

void Ase::createLayers() {
  if (frames.empty()) return;
  auto found = frames.front()->chunkTypes.find(chunks::LayerChunk::TYPE);
  if (found == frames.front()->chunkTypes.end()) return;
  for (const auto& chunk : found->second) {
    // The cast relies on chunkTypes filing only layer chunks under LayerChunk::TYPE.
    layers.push_back(std::make_shared<Layer>(std::static_pointer_cast<chunks::LayerChunk>(chunk)));
  }
}

void Ase::initPalette(const std::vector<int32_t>& colors) {
  Frame& first = requireFirstFrame();
  palette = std::make_shared<Palette>(nullptr, colors);
  first.addChunk(palette->chunk);
}

std::shared_ptr<Frame> Ase::addFrame(bool copy, int32_t duration) {
  auto frame = std::make_shared<Frame>(nullptr, weak_from_this());
  frame->set_duration(duration);
  // With no layers or no earlier frame, the new frame starts without cels.
  if (copy && !frames.empty()) {
    const auto& previous = frames.back();
    for (size_t i = 0; i < layers.size(); ++i) {
      auto index = static_cast<int32_t>(i);
      if (auto cel = previous->cel(index)) frame->cel(index, cel);
    }
  }
  frames.push_back(frame);
  return frame;
}

Ase& Ase::addLayer(std::optional<std::string> name, bool visible, bool editable) {
  Frame& first = requireFirstFrame();
  // Numbered from the layer count: with two layers, the next is "Layer 3".
  if (!name) name = "Layer " + std::to_string(layers.size() + 1);
  auto layer = std::make_shared<Layer>();
  layer->set_editable(editable);
  layer->set_visible(visible);
  layer->set_name(*name);
  layers.push_back(layer);
  first.addChunk(layer->chunk);
  return *this;
}

}  // namespace ase
