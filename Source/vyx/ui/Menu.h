// A column of item texts on a text map, one item a row from the top, ">" before the selected one;
// the up and down keys move the selection with wrap-around and ENTER runs the selected item.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vyx/Renderable.h"
#include "vyx/text/Textmap.h"
#include "vyx/ui/MenuItem.h"

namespace vyx::ui {

class Menu : public Renderable {
 public:
  static constexpr const char* CLASS_PATH = "vyx.ui.Menu";

  explicit Menu(std::shared_ptr<text::Textmap> textmap);

  // Appends an item, redraws, and returns the item so that its owner can change its text later.
  std::shared_ptr<MenuItem> addItem(std::u16string text, std::function<void()> callback);

  int32_t get_selectedIndex() const { return selectedIndex_; }
  // Wraps the value into the item range, stores it, redraws and returns it; without items the
  // selection stays 0.
  int32_t set_selectedIndex(int32_t value);

  void updateText();
  // Runs the selected item's callback; a menu without items does nothing.
  void execute();
  void keyDown(int32_t keyCode);
  void render(FrameBuffer& frameBuffer) override;

  std::shared_ptr<text::Textmap> textmap;
  std::vector<std::shared_ptr<MenuItem>> items;

 private:
  int32_t selectedIndex_ = 0;
};

}  // namespace vyx::ui
