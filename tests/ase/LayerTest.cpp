/*
 * Checks Layer, which reads and writes the fields of the LayerChunk it holds: a default Layer
 * makes its own chunk of type 0x2004, and the flag setters rewrite the chunk's flags word.
 */
#include <gtest/gtest.h>

#include "ase/Layer.h"

using ase::Layer;

TEST(Layer, NewLayerMakesItsOwnChunk) {
  Layer layer;
  ASSERT_TRUE(layer.chunk->header);
  EXPECT_EQ(layer.chunk->header->type, 0x2004);
  EXPECT_EQ(layer.get_name(), "New Layer");
  EXPECT_TRUE(layer.get_visible());
  EXPECT_TRUE(layer.get_editable());
  EXPECT_EQ(layer.chunk->opacity, 255);
  EXPECT_EQ(layer.set_name("Top"), "Top");
  EXPECT_EQ(layer.chunk->name, "Top");
}

TEST(Layer, FlagSettersKeepOnlyTheOtherBit) {
  struct Row {
    int32_t flags;
    bool visible;
    std::optional<bool> setVisible, setEditable;
    int32_t after;
  };
  // Bit 0 is visibility and bit 1 is editability. Each setter keeps only the other of the two bits
  // and drops every higher bit, so flags 11 (binary 1011) become 2 after set_visible(false), and
  // 14 (1110) become 3 after set_visible(true).
  for (const Row& row : std::vector<Row>{{11, true, false, std::nullopt, 2},
                                         {1, true, std::nullopt, true, 3},
                                         {2, false, std::nullopt, false, 0},
                                         {14, false, true, std::nullopt, 3}}) {
    auto chunk = std::make_shared<ase::chunks::LayerChunk>(true);
    chunk->flags = row.flags;
    Layer layer(chunk);
    EXPECT_EQ(layer.get_visible(), row.visible);
    if (row.setVisible) {
      EXPECT_EQ(layer.set_visible(*row.setVisible), *row.setVisible);
    }
    if (row.setEditable) {
      EXPECT_EQ(layer.set_editable(*row.setEditable), *row.setEditable);
    }
    EXPECT_EQ(chunk->flags, row.after) << row.flags;
  }
  auto hidden = std::make_shared<ase::chunks::LayerChunk>(true);
  hidden->flags = 2;
  EXPECT_FALSE(Layer(hidden).get_visible());
  EXPECT_TRUE(Layer(hidden).get_editable());
}
