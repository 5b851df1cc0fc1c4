/*
 * Builds a frame from its bytes and writes it back, keeping three views of the same chunks in
 * step: the list in file order, the lists by type code and the cel view per layer index. Chunks go
 * in through addChunk, which appends to both lists; storeCel adds the cel's chunk and then its
 * view. Reading books the memory a frame and its chunks will take with the read context before
 * holding them, and attaches user-data and cel-extra chunks to the decoded chunk just before them.
 * Cels made here reach the document through the frame, so the frame must be held by a shared
 * pointer.
 */
#include "ase/Frame.h"

#include <algorithm>

#include "ase/Ase.h"
#include "ase/Cel.h"
#include "ase/chunks/CelChunk.h"
#include "ase/chunks/CelExtraChunk.h"
#include "ase/chunks/UserDataChunk.h"
#include "ase/types/BytesInput.h"
#include "ase/types/Footprint.h"
#include "vyx/Error.h"

namespace ase {

// Without a header, the frame gets a fresh default one.
Frame::Frame(std::shared_ptr<FrameHeader> header_, std::weak_ptr<Ase> ase_)
    : ase(std::move(ase_)), header(header_ ? std::move(header_) : std::make_shared<FrameHeader>()) {}

std::shared_ptr<Frame> Frame::fromBytes(std::span<const uint8_t> bytes, const std::weak_ptr<Ase>& ase,
                                        const types::ReadContext* context) {
  types::BytesInput input(bytes);
  types::DecodeBudget ownBudget;
  types::ReadContext own;
  // With no context given, a local one is made with its own budget, and its pixel size comes from
  // the document's header when that is reachable; both locals live until this call returns.
  if (!context) {
    if (auto document = ase.lock(); document && document->header) {
      own.bytesPerPixel = Cel::bytesPerPixel(document->header->colorDepth);
    }
    own.budget = &ownBudget;
    context = &own;
  }
  context->keep(types::footprint::shared<Frame>() + types::footprint::shared<FrameHeader>() +
                    types::footprint::slot<std::shared_ptr<Frame>>(),
                "a frame");
  auto frame = std::make_shared<Frame>(nullptr, ase);
  // The 16 header bytes are read first, and numChunks from them drives the loop.
  frame->header = FrameHeader::fromBytes(input.read(FrameHeader::BYTE_SIZE));

  std::shared_ptr<chunks::Chunk> previous;
  for (int32_t i = 0; i < frame->header->numChunks; ++i) {
    // The size field at the start of each chunk is peeked, then that many bytes are taken as the
    // chunk. A chunk that decodes to null is skipped and leaves previous as it was.
    auto chunk = chunks::Chunk::fromBytes(input.read(input.peekInt32()), *context);
    if (!chunk) continue;
    int32_t type = typeOf(*chunk);
    // Its places in the frame's list and in the list of its kind, and a cel's view.
    int64_t place = 2 * types::footprint::slot<std::shared_ptr<chunks::Chunk>>();
    // A new type code adds a map node, so that node is booked only the first time the type
    // appears.
    if (!frame->chunkTypes.contains(type)) place += types::footprint::node<decltype(frame->chunkTypes)::value_type>();
    if (type == chunks::CelChunk::TYPE) {
      place += types::footprint::shared<Cel>() + types::footprint::node<decltype(frame->cels)::value_type>();
    }
    context->keep(place, "a chunk's places in its frame");
    // Attachment goes to the previous decoded chunk: a user-data chunk to any kind, a cel-extra
    // chunk only after a cel chunk. The attached chunk is still added to the frame below.
    if (previous) {
      if (type == chunks::UserDataChunk::TYPE) {
        previous->userData = std::static_pointer_cast<chunks::UserDataChunk>(chunk);
      } else if (type == chunks::CelExtraChunk::TYPE && typeOf(*previous) == chunks::CelChunk::TYPE) {
        std::static_pointer_cast<chunks::CelChunk>(previous)->extra =
            std::static_pointer_cast<chunks::CelExtraChunk>(chunk);
      }
    }
    if (type == chunks::CelChunk::TYPE) {
      auto celChunk = std::static_pointer_cast<chunks::CelChunk>(chunk);
      // A second cel chunk with the same layer index replaces the view, while both chunks stay in
      // the lists.
      frame->cels[celChunk->layerIndex] = std::make_shared<Cel>(celChunk, std::nullopt, frame, celChunk->layerIndex);
    }
    frame->addChunk(chunk);
    previous = chunk;
  }
  return frame;
}

int32_t Frame::typeOf(const chunks::Chunk& chunk) {
  if (!chunk.header) throw vyx::Error(std::string(chunk.classPath()) + " has no chunk header");
  return chunk.header->type;
}

int32_t Frame::get_size() const {
  int64_t size = FrameHeader::BYTE_SIZE;
  for (const auto& chunk : chunks) size += chunk->get_size();
  // Summed in 64 bits, so a total past INT32_MAX throws instead of wrapping.
  if (size > INT32_MAX) throw vyx::Error(types::BytesOutput::OVERFLOW_ERROR);
  return static_cast<int32_t>(size);
}

vyx::Bytes Frame::toBytes(types::BytesOutput* output) {
  types::BytesOutput own;
  types::BytesOutput& out = output ? *output : own;
  // The size and counts are taken from the chunks held now, so they overwrite whatever was read;
  // the count is capped at INT32_MAX.
  header->size = get_size();
  int32_t count = chunks.size() > INT32_MAX ? INT32_MAX : static_cast<int32_t>(chunks.size());
  header->oldNumChunks = count;
  header->numChunks = count;
  header->toBytes(&out);
  for (const auto& chunk : chunks) chunk->toBytes(&out);
  return out.getBytes();
}

void Frame::addChunk(std::shared_ptr<chunks::Chunk> chunk) {
  if (!chunk) throw vyx::Error("No chunk to add");
  // typeOf throws for a chunk without a header before either list changes.
  int32_t type = typeOf(*chunk);
  chunkTypes[type].push_back(chunk);
  chunks.push_back(std::move(chunk));
}

void Frame::removeChunk(const std::shared_ptr<chunks::Chunk>& chunk) {
  if (!chunk) return;
  auto found = std::find(chunks.begin(), chunks.end(), chunk);
  if (found == chunks.end()) return;
  // Found by pointer identity, so an equal copy is not removed; the cel view, if any, stays in
  // cels.
  chunks.erase(found);
  auto list = chunkTypes.find(typeOf(*chunk));
  if (list == chunkTypes.end()) return;
  auto entry = std::find(list->second.begin(), list->second.end(), chunk);
  if (entry != list->second.end()) list->second.erase(entry);
}

void Frame::storeCel(int32_t layerIndex, std::shared_ptr<Cel> cel) {
  // The chunk is added first, so a failing addChunk leaves cels unchanged.
  addChunk(cel->chunk);
  cels[layerIndex] = std::move(cel);
}

std::shared_ptr<Cel> Frame::createCel(int32_t layerIndex, int32_t width, int32_t height, std::optional<int32_t> x,
                                      std::optional<int32_t> y) {
  // weak_from_this is empty unless the frame is owned by a shared pointer; in that case the cel
  // can't reach the document and init throws.
  auto cel = std::make_shared<Cel>(nullptr, std::nullopt, weak_from_this(), layerIndex, width, height);
  if (x) cel->set_xPosition(*x);
  if (y) cel->set_yPosition(*y);
  storeCel(layerIndex, cel);
  return cel;
}

std::shared_ptr<Cel> Frame::linkCel(int32_t layerIndex, int32_t linkedFrame) {
  // No size is given, so no pixel buffer is made before link turns the new chunk into a linked
  // one.
  auto cel = std::make_shared<Cel>(nullptr, std::nullopt, weak_from_this(), layerIndex);
  cel->link(linkedFrame);
  storeCel(layerIndex, cel);
  return cel;
}

std::shared_ptr<Cel> Frame::cel(int32_t layerIndex) const {
  auto found = cels.find(layerIndex);
  return found == cels.end() ? nullptr : found->second;
}

std::shared_ptr<Cel> Frame::cel(int32_t layerIndex, std::shared_ptr<Cel> cel) {
  if (!cel) return this->cel(layerIndex);  // none given: as if left out
  // The old chunk is removed and the new one appended, so the cel moves to the end of the file
  // order; e.g. chunks A, cel, B become A, B, new cel.
  if (auto held = this->cel(layerIndex)) removeChunk(held->chunk);
  // The cel's layer index is overwritten to match the slot.
  cel->set_layerIndex(layerIndex);
  storeCel(layerIndex, cel);
  return cel;
}

void Frame::clearCel(int32_t) {}

void Frame::createHeader() { header = std::make_shared<FrameHeader>(); }

}  // namespace ase
