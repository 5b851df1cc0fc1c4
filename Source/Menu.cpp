/*
 * Builds the menu from ROM assets, then redraws it from its own state. set_selectedItem and
 * activate change the selection or the sound switch and call updateMenuText, which rewrites every
 * item row. update scrolls the credits on a timer of its own. Items are matched to actions by
 * their string id, so the ids in the constructor and in activate must agree. Starting a game looks
 * GameMain up in the scene registry at that moment.
 */
#include "Menu.h"

#include "GameSound.h"
#include "vyx/Error.h"
#include "vyx/SceneClass.h"
#include "vyx/VYX.h"
#include "vyx/rom/Rom.h"

namespace {
// Twenty spaces, then the credits: 92 code units in all.
const std::u16string RUNNING_TEXT =
    u"                    "
    u"Автор: команда VYX. Для конкурса VYX JAM (vyxjam.example), май-июнь 2026";

const char16_t MARKER[] = u"\u2B24";

// Throws if registerGameScenes has not run.
vyx::SceneClass gameClass() {
  auto game = vyx::SceneRegistry::find("GameMain");
  if (!game) throw vyx::Error("Scene class GameMain is not registered");
  return *game;
}
}  // namespace

Menu::Menu(vyx::VYX& vyx_, bool canContinue) : vyx::Scene(vyx_), runningText(RUNNING_TEXT) {
  auto sprite = vyx_.rom->sprites.get("logo");
  if (!sprite) throw vyx::Error("The ROM has no sprite \"logo\"");
  logo = std::make_shared<vyx::Object>(sprite);
  // Centred: a 160-wide screen and a 64-wide logo give x = 48.
  logo->x = (vyx_.get_width() - logo->width) * 0.5;
  logo->y = 20;
  add(logo);

  items = {{"new", [] { return std::u16string(u"Новая игра"); }},
           {"snd", [] { return std::u16string(u"Звук: ") + (sound ? u"вкл." : u"выкл."); }},
           {"ext", [] { return std::u16string(u"Выход"); }}};
  // Inserted first, so "cnt" is item 0 and starts selected.
  if (canContinue) items.insert(items.begin(), Item{"cnt", [] { return std::u16string(u"Продолжить"); }});

  auto font = vyx_.rom->fonts.get("russian");
  if (!font) throw vyx::Error("The ROM has no font \"russian\"");
  text = vyx_.createTextmap(font);
  text->set_scrollY(1);
  add(text);

  controllerEvent = [this](const vyx::input::ControllerEvent& event) { onControllerEvent(event); };
  // Mouse events are ignored.
  mouseEvent = [](const vyx::input::MouseEvent&) {};

  set_selectedItem(0);
}

int32_t Menu::set_selectedItem(int32_t value) {
  const auto n = static_cast<int32_t>(items.size());
  // With 3 items, -1 gives 3 + (-1 % 3) = 2, and -3 gives 3, which the next line wraps to 0.
  if (value < 0) value = n + value % n;
  if (value >= n) value = value % n;
  selectedItem = value;
  updateMenuText();
  return selectedItem;
}

void Menu::updateMenuText() {
  for (size_t i = 0; i < items.size(); ++i) {
    std::u16string line = static_cast<int32_t>(i) == selectedItem ? MARKER : u" ";
    // Items take the rows from 12 on, at column 4. The text lambdas are called on every redraw, so
    // the sound line follows the switch.
    text->textAt(4, 12 + static_cast<int32_t>(i), line + items[i].txt());
  }
}

void Menu::update(double dt) {
  vyx::Scene::update(dt);
  // The delay starts at 0, so the first step already draws, from offset 1. RUNNING_STEP is added
  // rather than set, so any overshoot carries over to the next wait.
  if (runningDelay <= 0) {
    runningPos += 1;
    if (runningPos >= static_cast<int32_t>(runningText.size())) runningPos = 0;
    text->textAt(0, 17, std::u16string_view(runningText).substr(static_cast<size_t>(runningPos)));
    runningDelay += RUNNING_STEP;
  } else {
    runningDelay -= dt;
  }
}

void Menu::onControllerEvent(const vyx::input::ControllerEvent& event) {
  if (event.kind != vyx::input::ControllerEvent::Kind::BUTTON_DOWN) return;
  switch (event.button) {
    case vyx::input::ControllerButton::UP:
      set_selectedItem(selectedItem - 1);
      break;
    case vyx::input::ControllerButton::DOWN:
      set_selectedItem(selectedItem + 1);
      break;
    case vyx::input::ControllerButton::START:
      activate(items[static_cast<size_t>(selectedItem)].id);
      break;
    default:
      break;
  }
}

void Menu::activate(const std::string& id) {
  if (id == "cnt") {
    vyx->setScene(gameClass());
  } else if (id == "new") {
    vyx->setScene(gameClass(), nullptr, std::nullopt, true);
  } else if (id == "snd") {
    sound = !sound;
    updateMenuText();
  } else if (id == "ext") {
    vyx->poweroff();
  }
}
