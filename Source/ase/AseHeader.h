// The 128-byte header of an Aseprite file: file size, frame count, canvas size, colour depth and the
// document-wide settings.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "ase/types/Serializable.h"

namespace ase {

class AseHeader : public types::Serializable {
 public:
  static constexpr const char* CLASS_PATH = "ase.AseHeader";
  static constexpr int32_t ASEPRITE_MAGIC = 0xA5E0;
  static constexpr int32_t SIZE = 128;

  // Reads the first 128 bytes; the bytes behind them are not looked at.
  static std::shared_ptr<AseHeader> fromBytes(std::span<const uint8_t> bytes);
  vyx::Bytes toBytes(types::BytesOutput* output = nullptr) override;
  int32_t get_size() const { return SIZE; }
  std::string toString() const;

  int32_t fileSize = 0;
  int32_t magic = ASEPRITE_MAGIC;
  int32_t frames = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t colorDepth = 32;
  int32_t flags = 1;
  int32_t speed = 100;
  int32_t paletteEntry = 0;
  int32_t colorsNumber = 0;
  int32_t pixelWidth = 0;
  int32_t pixelHeight = 0;
  int32_t gridX = 0;
  int32_t gridY = 0;
  int32_t gridWidth = 16;
  int32_t gridHeight = 16;
};

}  // namespace ase
