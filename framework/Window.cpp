/*
 * The stage gets the attribute size and the background masked to 0xRRGGBB, which is black when
 * none is set.
 */
#include "framework/Window.h"

namespace framework {

Window::Window(Application& application, const WindowAttributes& attributes)
    : attributes(attributes),
      stage(std::make_shared<display::Stage>(
          attributes.width, attributes.height,
          static_cast<uint32_t>(attributes.context.background.value_or(0)) & 0xFFFFFF, this)),
      application_(&application) {}

}  // namespace framework
