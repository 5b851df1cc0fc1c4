/*
 * Builds a menu entry by moving in its text and callback.
 */
#include "vyx/ui/MenuItem.h"

namespace vyx::ui {

MenuItem::MenuItem(std::u16string text_, std::function<void()> callback_)
    : text(std::move(text_)), callback(std::move(callback_)) {}

}  // namespace vyx::ui
