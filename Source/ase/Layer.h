// The working view of one layer chunk: its name and its visible and editable flags.
#pragma once

#include <memory>
#include <string>

#include "ase/chunks/LayerChunk.h"

namespace ase {

class Layer {
 public:
  static constexpr const char* CLASS_PATH = "ase.Layer";

  // Without a chunk the view makes a new one: visible, editable, named "New Layer".
  explicit Layer(std::shared_ptr<chunks::LayerChunk> chunk = nullptr);

  const std::string& get_name() const { return chunk->name; }
  std::string set_name(std::string value);
  bool get_visible() const { return (chunk->flags & 1) != 0; }
  // Keeps the editable bit only; every other bit of the flags is cleared.
  bool set_visible(bool value);
  bool get_editable() const { return (chunk->flags & 2) != 0; }
  // Keeps the visible bit only; every other bit of the flags is cleared.
  bool set_editable(bool value);

  std::shared_ptr<chunks::LayerChunk> chunk;
};

}  // namespace ase
