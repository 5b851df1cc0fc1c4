/*
 * Keeps a menu's selection and its text map in step: adding an item or moving the selection
 * rewrites the rows, and key-downs turn into selection moves or a run of the selected item's
 * callback.
 */
#include "vyx/ui/Menu.h"

#include "vyx/input/Key.h"
#include "vyx/tools/MathTools.h"

namespace vyx::ui {

Menu::Menu(std::shared_ptr<text::Textmap> textmap_) : textmap(std::move(textmap_)) {}

std::shared_ptr<MenuItem> Menu::addItem(std::u16string text, std::function<void()> callback) {
  auto item = std::make_shared<MenuItem>(std::move(text), std::move(callback));
  items.push_back(item);
  updateText();
  return item;
}

int32_t Menu::set_selectedIndex(int32_t value) {
  const auto count = static_cast<int32_t>(items.size());
  if (count == 0) return selectedIndex_ = 0;
  // With 3 items, moving up from 0 gives wrapi(-1, 3) = 2, and moving down from 2 gives 0.
  selectedIndex_ = tools::MathTools::wrapi(value, count);
  updateText();
  return selectedIndex_;
}

void Menu::updateText() {
  if (!textmap) return;
  const auto count = static_cast<int32_t>(items.size());
  // Only as many items as the text map has rows are written; each row starts with a one-character
  // marker, so a moved selection overwrites the old ">".
  for (int32_t i = 0; i < textmap->vTiles && i < count; ++i) {
    const auto& item = items[static_cast<size_t>(i)];
    textmap->textAt(0, i, (i == selectedIndex_ ? u">" : u" ") + item->text);
  }
}

void Menu::execute() {
  if (selectedIndex_ < 0 || selectedIndex_ >= static_cast<int32_t>(items.size())) return;
  // A copy: the callback may change the menu or drop the scene that owns it.
  auto callback = items[static_cast<size_t>(selectedIndex_)]->callback;
  if (callback) callback();
}

void Menu::keyDown(int32_t keyCode) {
  switch (keyCode) {
    case input::Key::ENTER:
      execute();
      break;
    case input::Key::DOWN:
    case input::Key::J:
    case input::Key::S:
      set_selectedIndex(selectedIndex_ + 1);
      break;
    case input::Key::UP:
    case input::Key::K:
    case input::Key::W:
      set_selectedIndex(selectedIndex_ - 1);
      break;
    default:
      break;
  }
}

// Without a text map nothing is drawn.
void Menu::render(FrameBuffer& frameBuffer) {
  if (textmap) textmap->render(frameBuffer);
}

}  // namespace vyx::ui
