// One entry of a text-mode menu: what it shows and what ENTER on it runs.
#pragma once

#include <functional>
#include <string>

namespace vyx::ui {

class MenuItem {
 public:
  static constexpr const char* CLASS_PATH = "vyx.ui.MenuItem";

  MenuItem(std::u16string text, std::function<void()> callback);

  std::u16string text;
  std::function<void()> callback;
};

}  // namespace vyx::ui
