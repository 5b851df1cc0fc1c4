/*
 * Runs the developer console scene. The constructor builds the text map, whose last row is the
 * prompt and whose other rows show the newest log lines, and registers clear, help and exit;
 * initDefaultCommands adds the rest. keyPress grows commandInput, ENTER passes the trimmed line to
 * execute, which calls the named command with the remaining words, and commands report through
 * println. update only blinks the prompt's cursor.
 */
#include "vyx/devtools/Console.h"

#include <algorithm>

#include "vyx/Runtime.h"
#include "vyx/SceneClass.h"
#include "vyx/Utf16.h"
#include "vyx/VYX.h"
#include "vyx/devtools/Tools.h"
#include "vyx/input/Key.h"
#include "vyx/rom/Rom.h"

namespace vyx::devtools {

namespace {
bool isSpace(char16_t c) { return c == 32 || (c >= 9 && c <= 13); }
}  // namespace

std::u16string Console::trim(std::u16string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && isSpace(text[begin])) ++begin;
  while (end > begin && isSpace(text[end - 1])) --end;
  return std::u16string(text.substr(begin, end - begin));
}

Console::Console(VYX& engine) : Scene(engine) {
  addCommand(u"clear", u"Clear console", [this](const Args& args) { clear(args); });
  addCommand(u"help", u"Show help for commands", [this](const Args& args) { help(args); });
  VYX* e = &engine;
  addCommand(u"exit", u"Exit console", [e](const Args&) { e->popScene(); });
  // The map has one colour, the palette's brightest index; the scroll is the map's pixel height
  // minus the frame height, so a map taller than the frame shows its last rows, where the prompt
  // sits.
  consoleText = engine.createDefaultTextmap(
      std::nullopt, std::nullopt, std::make_shared<std::vector<int32_t>>(1, engine.palette->get_brightestIndex()));
  consoleText->set_scrollY(consoleText->get_pixelHeight() - engine.frameBuffer->frameHeight);
  renderList.push_back(consoleText);
  updateInput(u"");
}

namespace {
std::u16string lower(std::u16string text) {
  for (auto& c : text) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return text;
}

// Opens a developer tool by its class path; registerTools files them by path.
void openTool(Console& console, const char* path, bool forceNew, const SceneArgs& args = {}) {
  auto tool = SceneRegistry::find(path);
  if (!tool) {
    console.println(u"No such tool: " + fromUtf8(path));
    return;
  }
  // With no arguments the tool is opened by its class, with forceNew passed through; with
  // arguments, a new scene is built from them by the registered factory.
  if (args.empty()) {
    console.vyx->setScene(*tool, nullptr, std::nullopt, forceNew);
  } else {
    console.vyx->setScene(std::nullopt, tool->factory(*console.vyx, args));
  }
}
}  // namespace

void Console::initDefaultCommands() {
  // Tools are registered first so that openTool can find them by path.
  registerTools();
  struct Entry {
    const char16_t* name;
    const char16_t* help;
    std::function<void(const Args&)> run;
  };
  const Entry table[] = {
      {u"fps", u"Show/hide fps",
       [this](const Args& args) {
         // Any argument other than "true" in any case, or "1", turns the counter off; with no
         // argument the command only reports.
         if (!args.empty()) vyx->showFps = lower(args[0]) == u"true" || args[0] == u"1";
         println(std::u16string(u"Show fps: ") + (vyx->showFps ? u"true" : u"false"));
       }},
      {u"quit", u"Quit program", [](const Args&) { Exit::exit(0); }},
      {u"about", u"About this game",
       [this](const Args&) {
         println(u"VYX      : v0.1.0");
         println(u"Tile size: " + u16(vyx->tileSize));
         println(u"Resol.   : " + u16(vyx->frameBuffer->frameWidth) + u"x" + u16(vyx->frameBuffer->frameHeight));
         println(u"Palette  : " + u16(vyx->palette->size()) + u" col.");
       }},
      {u"palette", u"Show palette", [this](const Args&) { openTool(*this, "vyx.devtools.PaletteView", false); }},
      {u"tileset", u"View tileset",
       [this](const Args& args) {
         if (args.empty()) {
           println(u"Tilesets:");
           for (const auto& [name, tileset] : vyx->rom->tilesets) {
             std::u16string line(1, u' ');
             line += fromUtf8(name);
             line += u" (";
             line += u16(tileset ? tileset->get_numTiles() : 0);
             line += u')';
             println(line);
           }
         } else if (args.size() == 1) {
           auto tileset = vyx->rom->tilesets.get(toUtf8(args[0]));
           if (tileset) {
             openTool(*this, "vyx.devtools.TilesetView", false, SceneArgs{tileset});
           } else {
             println(u"`" + args[0] + u"` 404");
           }
         } else {
           println(u"Too many arguments");
         }
       }},
      {u"sprite", u"View/Edit sprites",
       [this](const Args&) { openTool(*this, "vyx.devtools.sprites.SpritesMenu", false); }},
      {u"tilemap", u"View/Edit tilemaps",
       [this](const Args& args) {
         if (args.empty()) {
           openTool(*this, "vyx.devtools.tilemaps.TilemapMenu", true);
         } else if (!vyx->rom->tilemaps.contains(toUtf8(args[0]))) {
           println(u"No such tilemap: " + args[0]);
         }
       }},
  };
  for (const auto& entry : table) addCommand(entry.name, std::u16string(entry.help), entry.run);
}

void Console::addCommand(const std::u16string& cmd, std::optional<std::u16string> helpText,
                         std::function<void(const Args&)> callback) {
  commands.set(cmd, Command{cmd, std::move(helpText), std::move(callback)});
}

void Console::execute(std::u16string_view line) {
  Args words;
  size_t start = 0;
  // Using <= lets the last word, which has no space after it, be taken: for "help fps" the second
  // pass finds no space and takes "fps". Doubled spaces give empty words, which are dropped.
  while (start <= line.size()) {
    size_t space = line.find(u' ', start);
    if (space == std::u16string_view::npos) space = line.size();
    auto word = trim(line.substr(start, space - start));
    if (!word.empty()) words.push_back(std::move(word));
    start = space + 1;
  }
  if (words.empty()) return;
  // The first word names the command and the rest become its arguments, so "tileset main" calls
  // tileset with ["main"]; names must match exactly, case included.
  std::u16string name = words.front();
  words.erase(words.begin());
  if (const Command* entry = commands.find(name)) {
    // The callback is copied before it runs, so it stays alive even if the command changes the
    // table.
    auto callback = entry->callback;
    if (callback) callback(words);
    return;
  }
  println(u"Unknown command '" + name + u"'");
}

void Console::println(std::u16string_view text) {
  // Text is cut into pieces as wide as the map, at least 1: with 40 columns a 90-character line
  // becomes 40, 40 and 10. Empty text adds no line, which is why help prints a single space.
  const auto width = static_cast<size_t>(std::max(consoleText->hTiles, 1));
  while (text.size() > width) {
    log.emplace_back(text.substr(0, width));
    text.remove_prefix(width);
  }
  if (!text.empty()) log.emplace_back(text);
  // The newest line goes on the row just above the prompt and older ones go upward until row 0, so
  // the oldest drop off the top.
  int32_t row = consoleText->vTiles - 2;
  for (auto it = log.rbegin(); it != log.rend() && row >= 0; ++it, --row) consoleText->textAt(0, row, *it);
}

void Console::clear(const Args&) {
  log.clear();
  for (int32_t row = 0; row <= consoleText->vTiles - 2; ++row) consoleText->textAt(0, row, u"");
}

void Console::help(const Args& args) {
  // A copy: a listed entry's printing never changes the table, but stay safe if it did.
  std::vector<Command> entries;
  for (const auto& [name, entry] : commands) entries.push_back(entry);
  for (const auto& entry : entries) {
    // With arguments, only the named commands are listed.
    if (!args.empty() && std::find(args.begin(), args.end(), entry.cmd) == args.end()) continue;
    println(entry.cmd);
    println(u"  " + entry.help.value_or(u"null"));
    println(u" ");
  }
  println(u"----");
  println(u"Press ESC to close console");
}

void Console::updateInput(std::optional<std::u16string> text) {
  if (text) commandInput = std::move(*text);
  consoleText->textAt(0, consoleText->vTiles - 1, u">" + commandInput + (blink ? CURSOR : u""));
}

void Console::keyDown(int32_t keyCode) {
  switch (keyCode) {
    case input::Key::ENTER: {
      // A line of only white space does nothing, and the typed text stays.
      auto line = trim(commandInput);
      if (line.empty()) return;
      execute(line);
      updateInput(u"");
      break;
    }
    case input::Key::ESCAPE:
      vyx->popScene();
      break;
    case input::Key::BACKSPACE:
      if (!commandInput.empty()) updateInput(commandInput.substr(0, commandInput.size() - 1));
      break;
    default:
      break;
  }
}

void Console::keyPress(int32_t charCode) {
  // Character code 96 leaves the console, as ESCAPE does, and is never typed.
  if (charCode == 96) {
    vyx->popScene();
    return;
  }
  // Codes that do not fit in one UTF-16 unit are ignored.
  if (charCode < 0 || charCode > 0xFFFF) return;
  updateInput(commandInput + static_cast<char16_t>(charCode));
}

void Console::update(double dt) {
  // With dt 0.4 the timer reads 0.4, 0.8, 1.2; the fourth update flips the cursor and keeps the
  // overshoot, 0.2.
  if (blinkTimer >= BLINK_TIME) {
    blink = !blink;
    blinkTimer -= BLINK_TIME;
    updateInput();
  } else {
    blinkTimer += dt;
  }
}

}  // namespace vyx::devtools
