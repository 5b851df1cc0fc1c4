// The 16 bytes in front of each frame: its size, chunk counts and duration in milliseconds.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "ase/types/Serializable.h"

namespace ase {

class FrameHeader : public types::Serializable {
 public:
  static constexpr const char* CLASS_PATH = "ase.FrameHeader";
  static constexpr int32_t MAGIC = 0xF1FA;
  static constexpr int32_t BYTE_SIZE = 16;

  static std::shared_ptr<FrameHeader> fromBytes(std::span<const uint8_t> bytes);
  vyx::Bytes toBytes(types::BytesOutput* output = nullptr) override;
  std::string toString() const;

  int32_t size = 0;
  int32_t magic = MAGIC;
  int32_t oldNumChunks = 0;
  int32_t duration = 100;
  int32_t numChunks = 0;
};

}  // namespace ase
