/*
 * Drives the developer console through the keyboard. ConsoleRig builds an engine, sets a plain
 * scene underneath and opens the console with key code 96, then types characters as key presses
 * and submits lines with ENTER. Results are read back from the console's log and from its text
 * map, where tile indices are one-based into the default font's characters and 0 shows as '.'. The
 * tests cover the prompt, cursor blink, line wrapping, help, the default commands and leaving the
 * console.
 */
#include <gtest/gtest.h>

#include "support/Engine.h"
#include "vyx/Runtime.h"
#include "vyx/Utf16.h"
#include "vyx/devtools/Console.h"
#include "vyx/input/Key.h"
#include "vyx/rom/Rom.h"

using testing_support::makeEngine;
using testing_support::PlainScene;
using vyx::input::Key;

namespace {
struct ConsoleRig {
  std::unique_ptr<vyx::VYX> engine = makeEngine();
  vyx::devtools::Console& console = *engine->console;
  // The scene the console was opened over, which leaving the console should return to.
  std::shared_ptr<vyx::Scene> under;

  ConsoleRig() {
    under = engine->setScene(vyx::classOf<PlainScene>());
    engine->keyboard->keyPress(96);
  }
  void type(const std::string& text) {
    // Each byte becomes one keyPress, so only single-byte characters type as themselves.
    for (char c : text) engine->keyboard->keyPress(static_cast<unsigned char>(c));
  }
  void enter(const std::string& text) {
    type(text);
    engine->keyboard->keyDown(Key::ENTER);
  }
  // What the text map shows on a row, read back through the font.
  std::string row(int r) {
    std::u16string out;
    const auto& chars = engine->defaultFont->characters;
    for (int c = 0; c < console.consoleText->hTiles; ++c) {
      int32_t tile = console.consoleText->get(c, r)->index;
      // Tile 0 is empty; tile n shows character n - 1 of the font.
      out += tile == 0 ? u'.' : chars[static_cast<size_t>(tile - 1)];
    }
    return vyx::toUtf8(out);
  }
  std::vector<std::string> logLines() {
    std::vector<std::string> lines;
    for (auto& l : console.log) lines.push_back(vyx::toUtf8(l));
    return lines;
  }
};
}  // namespace

TEST(Console, PromptCursorAndBlink) {
  ConsoleRig rig;
  // The console fills the 160 × 144 screen as 20 × 18 tiles, with the prompt on the bottom row,
  // 17.
  EXPECT_EQ(rig.console.consoleText->hTiles, 20);
  EXPECT_EQ(rig.console.consoleText->vTiles, 18);
  EXPECT_EQ(rig.row(17), ">_..................");
  rig.type("ab");
  rig.engine->keyboard->keyDown(Key::BACKSPACE);
  EXPECT_EQ(rig.row(17), ">a_.................");
  // The full 1.0 is only gathered here; the toggle waits for the next update, as the fps counter
  // does.
  rig.engine->update(1.0);
  EXPECT_TRUE(rig.console.blink);
  rig.engine->update(0.5);  // a second has gathered: toggles, this dt not added
  EXPECT_FALSE(rig.console.blink);
  EXPECT_EQ(rig.row(17), ">a..................");
  EXPECT_DOUBLE_EQ(rig.console.blinkTimer, 0.0);
  rig.engine->keyboard->keyDown(Key::BACKSPACE);
  rig.engine->keyboard->keyDown(Key::BACKSPACE);
  EXPECT_EQ(rig.console.commandInput, u"");
  // 25 characters overflow the 19 cells after the prompt.
  rig.type(std::string(25, 'x'));
  rig.console.blink = true;
  // updateInput redraws the prompt row from commandInput and blink, so forcing blink on shows
  // whether the cursor would fit.
  rig.console.updateInput();
  EXPECT_EQ(rig.row(17), ">xxxxxxxxxxxxxxxxxxx");  // no room for the cursor
}

TEST(Console, ExecuteWrapsLogAndReportsUnknownCommands) {
  ConsoleRig rig;
  // A line of spaces only is neither run nor cleared.
  rig.enter("   ");  // spaces only: nothing runs, the spaces stay
  EXPECT_EQ(rig.console.commandInput, u"   ");
  rig.console.updateInput(u"");
  // Surrounding and repeated spaces are trimmed before the line splits into a command and its
  // arguments, and the input is cleared after the command runs.
  rig.enter("  fps   true  ");
  EXPECT_TRUE(rig.engine->showFps);
  EXPECT_EQ(rig.console.commandInput, u"");
  // Command names are case-sensitive, so "FPS" is unknown. The log wraps at 20 characters, so the
  // message breaks after 'FPS and the closing quote lands on a line of its own.
  rig.enter("FPS");
  rig.console.println(std::u16string(21, u'b'));
  // An empty line adds nothing to the log, while a single space is kept as a line.
  rig.console.println(u"");
  rig.console.println(u" ");
  EXPECT_EQ(rig.logLines(),
            (std::vector<std::string>{"Show fps: true", "Unknown command 'FPS", "'", std::string(20, 'b'), "b", " "}));
  // The newest log line sits on row 16, just above the prompt, with older lines above it.
  EXPECT_EQ(rig.row(16), " ...................");  // the space's tile, which is blank
  EXPECT_EQ(rig.row(15), "b...................");
  EXPECT_EQ(rig.row(11), "Show fps: true......");
  // clear empties the log and blanks the rows, and the next line starts again at row 16.
  rig.enter("clear");
  EXPECT_TRUE(rig.console.log.empty());
  EXPECT_EQ(rig.row(11), "....................");
  rig.console.println(u"next");
  EXPECT_EQ(rig.row(16), "next................");
}

TEST(Console, HelpListsEntriesInTableOrderWithFooter) {
  ConsoleRig rig;
  // A command added with no help text is listed with "null" as its description.
  rig.console.addCommand(u"nohelp", std::nullopt, [](const auto&) {});
  // Unknown names are skipped and a name asked for twice is shown once. Each entry is followed by
  // a " " line, and the footer comes last, wrapped at 20 characters.
  rig.enter("help zzz fps nohelp fps");
  EXPECT_EQ(rig.logLines(), (std::vector<std::string>{"fps", "  Show/hide fps", " ", "nohelp", "  null", " ", "----",
                                                      "Press ESC to close c", "onsole"}));
  rig.console.log.clear();
  rig.enter("help");
  std::vector<std::string> names;
  auto lines = rig.logLines();
  // Entries take three lines: name, indented help and blank. Help's own text wraps onto a fourth
  // line, so i moves one more. The i + 3 bound stops before the footer's three lines.
  for (size_t i = 0; i + 3 < lines.size(); i += 3) {
    names.push_back(lines[i]);
    if (lines[i] == "help") {
      EXPECT_EQ(lines[i + 1], "  Show help for comm");
      EXPECT_EQ(lines[i + 2], "ands");
      ++i;
    }
  }
  // The command added through addCommand comes after all the built-in ones.
  EXPECT_EQ(names, (std::vector<std::string>{"clear", "help", "exit", "fps", "quit", "about", "palette", "tileset",
                                             "sprite", "tilemap", "nohelp"}));
}

TEST(Console, DefaultCommands) {
  ConsoleRig rig;
  struct Case {
    std::string line;
    std::vector<std::string> printed;
    bool fps;
  };
  // Each case starts from the previous case's fps state. Only "true" in any case, or "1", turns
  // fps on; any other word such as "on" turns it off, and arguments after the first are ignored.
  const Case cases[] = {
      {"fps", {"Show fps: false"}, false},
      {"fps TrUe", {"Show fps: true"}, true},
      {"fps on", {"Show fps: false"}, false},
      {"fps 1", {"Show fps: true"}, true},
      {"fps 0", {"Show fps: false"}, false},
      {"fps true false", {"Show fps: true"}, true},
      {"about", {"VYX      : v0.1.0", "Tile size: 8", "Resol.   : 160x144", "Palette  : 15 col."}, true},
      {"tileset a b", {"Too many arguments"}, true},
      {"tileset nope", {"`nope` 404"}, true},
      {"tilemap nope extra", {"No such tilemap: nop", "e"}, true},
  };
  for (const auto& c : cases) {
    rig.console.log.clear();
    rig.enter(c.line);
    EXPECT_EQ(rig.logLines(), c.printed) << c.line;
    EXPECT_EQ(rig.engine->showFps, c.fps) << c.line;
  }
  // With one 64-byte tile added, the listing shows each tileset with its tile count, indented by
  // one space.
  rig.engine->createTileset("mine", 16, 16)->pushTile(vyx::makeBytes(64));
  rig.console.log.clear();
  rig.enter("tileset");
  EXPECT_EQ(rig.logLines(), (std::vector<std::string>{"Tilesets:", " font:default (96)", " mine (1)"}));
  // Listing tilesets leaves the console on top.
  EXPECT_EQ(rig.engine->get_scene(), rig.engine->console);

  int status = -1;
  // quit exits with status 0 through the hook, ignoring the extra word.
  vyx::Exit::setHook([&](int s) { status = s; });
  rig.enter("quit now");
  vyx::Exit::setHook(nullptr);
  EXPECT_EQ(status, 0);
}

TEST(Console, EscapeAndExitReturnToTheSceneUnder) {
  ConsoleRig rig;
  // ESCAPE closes the console back to the scene it was opened over.
  rig.engine->keyboard->keyDown(Key::ESCAPE);
  EXPECT_EQ(rig.engine->get_scene(), rig.under);
  int called = 0;
  // The callback adds 100 for a result and 1 for none, so a total of 1 means it ran exactly once
  // with no value.
  auto pushed = rig.engine->pushScene(vyx::classOf<PlainScene>(), nullptr, std::nullopt, true, false,
                                      [&](const std::any& r) { called += r.has_value() ? 100 : 1; });
  // Reopens the console over the pushed scene, so exit must return there rather than to the first
  // scene.
  rig.engine->keyboard->keyPress(96);
  rig.enter("exit");
  EXPECT_EQ(rig.engine->get_scene(), pushed);
  EXPECT_EQ(called, 1);
}

TEST(Console, FpsDisplayShowsTheLastMeasurement) {
  auto engine = makeEngine();
  // Five 0.25 updates with four renders measure 4, and the display's first row shows it through
  // the same one-based font tiles.
  engine->showFps = true;
  for (int i = 0; i < 4; ++i) {
    engine->update(0.25);
    engine->render();
  }
  engine->update(0.25);
  auto& fps = *engine->fpsDisplay;
  std::u16string shown;
  for (int c = 0; c < 6; ++c) {
    int32_t tile = fps.get(c, 0)->index;
    shown += tile ? engine->defaultFont->characters[static_cast<size_t>(tile - 1)] : u'.';
  }
  EXPECT_EQ(shown, u"FPS: 4");
}
