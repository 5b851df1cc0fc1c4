/*
 * Maps a layer's name and two low flag bits onto its chunk.
 */
#include "ase/Layer.h"

namespace ase {

Layer::Layer(std::shared_ptr<chunks::LayerChunk> chunk_)
    : chunk(chunk_ ? std::move(chunk_) : std::make_shared<chunks::LayerChunk>(true)) {}

std::string Layer::set_name(std::string value) {
  chunk->name = value;
  return value;
}

bool Layer::set_visible(bool value) {
  // E.g. flags 6 with true gives (6 & 2) | 1 = 3.
  chunk->flags = (chunk->flags & 2) | (value ? 1 : 0);
  return value;
}

bool Layer::set_editable(bool value) {
  chunk->flags = (chunk->flags & 1) | (value ? 2 : 0);
  return value;
}

}  // namespace ase
