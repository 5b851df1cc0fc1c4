// One whole Aseprite document in memory: its file header, its frames with their chunks, a view of each
// layer and, for a document made here, a view of its palette. Read from and written to byte buffers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ase/AseHeader.h"
#include "ase/Frame.h"
#include "ase/Layer.h"
#include "ase/Palette.h"
#include "ase/types/ReaderLimits.h"
#include "ase/types/Serializable.h"
#include "vyx/Bytes.h"

namespace ase {

class Ase : public types::Serializable, public std::enable_shared_from_this<Ase> {
 public:
  static constexpr const char* CLASS_PATH = "ase.Ase";

  // Reads a copy of the bytes, made once: the document's one file buffer.
  static std::shared_ptr<Ase> fromBytes(std::span<const uint8_t> bytes, const types::ReaderLimits& limits = {});
  // Reads the buffer itself, which becomes the document's file buffer: the compressed streams that
  // the document keeps for writing back are views into it, so it must not change while they live.
  static std::shared_ptr<Ase> fromBytes(const vyx::Bytes& bytes, const types::ReaderLimits& limits = {});
  // A new document with one frame holding a colour profile; an indexed one without a palette gets DB32.
  static std::shared_ptr<Ase> create(int32_t width, int32_t height, int32_t colorDepth = 32,
                                     std::optional<std::vector<int32_t>> palette = std::nullopt);
  // The tool's entry point; there is nothing to do on its own.
  static void main() {}

  // Writes the header with the file size and frame count recomputed, then every frame.
  vyx::Bytes toBytes(types::BytesOutput* output = nullptr) override;
  void createHeader();
  void createFirstFrame();
  void createLayers();
  void initPalette(const std::vector<int32_t>& colors);
  std::shared_ptr<Frame> addFrame(bool copy = false, int32_t duration = 100);
  Ase& addLayer(std::optional<std::string> name = std::nullopt, bool visible = true, bool editable = true);

  int32_t get_colorDepth() const { return requireHeader().colorDepth; }
  // 128 plus the size of every frame.
  int32_t get_fileSize() const;
  std::shared_ptr<Frame> get_firstFrame() const { return frames.empty() ? nullptr : frames.front(); }
  int32_t get_width() const { return requireHeader().width; }
  int32_t set_width(int32_t value) { return requireHeader().width = value; }
  int32_t get_height() const { return requireHeader().height; }
  int32_t set_height(int32_t value) { return requireHeader().height = value; }

  std::shared_ptr<AseHeader> header;
  std::vector<std::shared_ptr<Frame>> frames;
  std::shared_ptr<Palette> palette;
  std::vector<std::shared_ptr<Layer>> layers;

 private:
  AseHeader& requireHeader() const;
  Frame& requireFirstFrame() const;
};

}  // namespace ase
