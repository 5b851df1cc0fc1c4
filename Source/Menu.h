// The title screen and pause menu: the logo, the items with a marker before the selected one, and
// the credits line running along the bottom row. Driven by the controllers only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vyx/Object.h"
#include "vyx/Scene.h"
#include "vyx/text/Textmap.h"

class Menu : public vyx::Scene {
 public:
  static constexpr const char* CLASS_PATH = "Menu";
  static constexpr double RUNNING_STEP = 0.15;

  struct Item {
    std::string id;
    std::function<std::u16string()> txt;
  };

  // With canContinue the first item resumes the game that was left.
  explicit Menu(vyx::VYX& vyx, bool canContinue = false);
  std::string classPath() const override { return CLASS_PATH; }

  // Wraps the value into the item list, redraws the items and returns what was stored.
  int32_t set_selectedItem(int32_t value);
  void updateMenuText();
  void update(double dt) override;

  std::shared_ptr<vyx::text::Textmap> text;
  int32_t selectedItem = 0;
  std::vector<Item> items;
  std::u16string runningText;
  int32_t runningPos = 0;
  double runningDelay = 0.0;
  std::shared_ptr<vyx::Object> logo;

 private:
  void onControllerEvent(const vyx::input::ControllerEvent& event);
  void activate(const std::string& id);
};
