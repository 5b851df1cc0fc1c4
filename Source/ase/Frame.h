// One frame of a document: its header, its chunks in file order, the chunks by type code and the
// frame's cel for each layer index.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "ase/FrameHeader.h"
#include "ase/chunks/Chunk.h"
#include "ase/types/ReaderLimits.h"
#include "ase/types/Serializable.h"

namespace ase {

class Ase;
class Cel;

class Frame : public types::Serializable, public std::enable_shared_from_this<Frame> {
 public:
  static constexpr const char* CLASS_PATH = "ase.Frame";

  explicit Frame(std::shared_ptr<FrameHeader> header = nullptr, std::weak_ptr<Ase> ase = {});

  // Reads one whole frame, its header first; ase gives the frame its document. Without a context the
  // pixel size is the document's and the limits are the defaults.
  static std::shared_ptr<Frame> fromBytes(std::span<const uint8_t> bytes, const std::weak_ptr<Ase>& ase = {},
                                          const types::ReadContext* context = nullptr);
  // Writes the header with the size and counts of the chunks held, then every chunk in order.
  vyx::Bytes toBytes(types::BytesOutput* output = nullptr) override;

  void addChunk(std::shared_ptr<chunks::Chunk> chunk);
  // Removes this very chunk (not an equal one); a chunk that is not here changes nothing.
  void removeChunk(const std::shared_ptr<chunks::Chunk>& chunk);

  // A new compressed cel of width × height blank pixels at the document's colour depth.
  std::shared_ptr<Cel> createCel(int32_t layerIndex, int32_t width, int32_t height,
                                 std::optional<int32_t> x = std::nullopt, std::optional<int32_t> y = std::nullopt);
  // A new cel that shows the same layer's cel of the frame at position linkedFrame.
  std::shared_ptr<Cel> linkCel(int32_t layerIndex, int32_t linkedFrame);
  // The layer's cel, or null.
  std::shared_ptr<Cel> cel(int32_t layerIndex) const;
  // Makes the given cel the layer's cel in place of the one held, and returns it.
  std::shared_ptr<Cel> cel(int32_t layerIndex, std::shared_ptr<Cel> cel);
  // Changes nothing.
  void clearCel(int32_t layerIndex);
  void createHeader();

  int32_t get_duration() const { return header->duration; }
  int32_t set_duration(int32_t value) { return header->duration = value; }
  // 16 plus the size of every chunk.
  int32_t get_size() const;

  std::weak_ptr<Ase> ase;
  std::shared_ptr<FrameHeader> header;
  std::vector<std::shared_ptr<chunks::Chunk>> chunks;
  std::map<int32_t, std::vector<std::shared_ptr<chunks::Chunk>>> chunkTypes;
  std::map<int32_t, std::shared_ptr<Cel>> cels;

 private:
  static int32_t typeOf(const chunks::Chunk& chunk);
  void storeCel(int32_t layerIndex, std::shared_ptr<Cel> cel);
};

}  // namespace ase
