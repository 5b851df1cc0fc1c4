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

  // The compressed streams that a document keeps for writing back are views into its one file
  // buffer, which only the document holds: a copy of the bytes, made once, or the vector moved in.
  static std::shared_ptr<Ase> fromBytes(std::span<const uint8_t> bytes, const types::ReaderLimits& limits = {});
  static std::shared_ptr<Ase> fromBytes(vyx::ByteVector&& bytes, const types::ReaderLimits& limits = {});
  // A shared buffer is not read in place: its other holders could change it under the views.
  static std::shared_ptr<Ase> fromBytes(const vyx::Bytes& bytes, const types::ReaderLimits& limits = {}) = delete;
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
  static std::shared_ptr<Ase> read(std::shared_ptr<const vyx::ByteVector> file, const types::ReaderLimits& limits);
  AseHeader& requireHeader() const;
  Frame& requireFirstFrame() const;
};

}  // namespace ase
