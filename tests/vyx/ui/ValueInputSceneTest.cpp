/*
 * Checks ValueInputScene, which is pushed over a plain scene with a title and a starting value as
 * its two arguments. The title and the value are drawn centred on rows 8 and 10. Typing and
 * Backspace edit whole Unicode characters, and Enter ends the scene and hands the text to the
 * opener's callback.
 */
#include <gtest/gtest.h>

#include <any>
#include <variant>

#include "support/Tools.h"
#include "vyx/ui/ValueInputScene.h"

using testing_support::textRow;
using testing_support::type;
using vyx::input::Key;
using vyx::ui::ValueInputScene;

namespace {
// A scene under the value input, which is pushed with a callback recording each result.
struct InputRig {
  std::unique_ptr<vyx::VYX> engine = testing_support::makeEngine();
  std::shared_ptr<vyx::Scene> opener;
  // Each value the scene hands back through the push callback, in order.
  std::vector<std::any> results;

  explicit InputRig(vyx::SceneArgs args = {}) {
    opener = engine->setScene(vyx::classOf<testing_support::PlainScene>());
    engine->pushScene(vyx::classOf<ValueInputScene>(), nullptr, args, true, false,
                      [this](const std::any& r) { results.push_back(r); });
  }
  // The scene on top, which while the input is open is the ValueInputScene pushed by the rig.
  ValueInputScene& input() { return static_cast<ValueInputScene&>(*engine->get_scene()); }
  std::string row(int r) { return textRow(*engine, *input().text, r); }
};
}  // namespace

TEST(ValueInputScene, TitleAndValueCentred) {
  // Centring puts (20 - length) / 2 empty cells on the left, rounded down: "Hor. Tiles" has 10
  // characters, so 5 on each side, and "Vert. Tiles" has 11, so 4 on the left and 5 on the right.
  // Without arguments, or with empty std::any values, the title is "Value" and the value row is
  // empty.
  const struct {
    vyx::SceneArgs args;
    std::string title, value;
  } cases[] = {
      {{std::u16string(u"Hor. Tiles"), std::u16string(u"8")}, ".....Hor. Tiles.....", ".........8.........."},
      {{std::u16string(u"Vert. Tiles"), std::u16string(u"12")}, "....Vert. Tiles.....", ".........12........."},
      {{std::u16string(u"Name"), std::u16string(u"new_tilemap")}, "........Name........", "....new_tilemap....."},
      {{}, ".......Value........", std::string(20, '.')},
      {{std::any(), std::any()}, ".......Value........", std::string(20, '.')},
  };
  for (const auto& c : cases) {
    InputRig rig(c.args);
    EXPECT_EQ(rig.row(8), c.title);
    EXPECT_EQ(rig.row(10), c.value);
    EXPECT_EQ(rig.row(9), std::string(20, '.'));
  }
}

TEST(ValueInputScene, TypingAndBackspaceEditWholeCharacters) {
  // Backspace removes one character, whether it is one UTF-16 unit or a surrogate pair, and the
  // other keys leave the value alone. Cyrillic text is kept in the value but draws as empty cells,
  // and a trailing space stays part of the value.
  const struct {
    std::u16string start;
    std::vector<std::variant<std::u16string, int32_t>> steps;  // typed text or a key-down
    std::u16string value;
    std::string row;
  } cases[] = {
      {u"", {u"ab", Key::BACKSPACE, u"c"}, u"ac", ".........ac........."},
      {u"", {Key::BACKSPACE, Key::BACKSPACE}, u"", std::string(20, '.')},
      {u"abc", {Key::BACKSPACE}, u"ab", ".........ab........."},
      {u"\u0418\u043C\u044F",
       {Key::BACKSPACE, u"\u0439"},
       u"\u0418\u043C\u0439",
       std::string(20, '.')},  // not in the font
      {u"x\U0001F600", {Key::BACKSPACE}, u"x", ".........x.........."},
      {u"long value",
       {Key::BACKSPACE, Key::BACKSPACE, Key::BACKSPACE, Key::BACKSPACE, Key::BACKSPACE},
       u"long ",
       ".......long ........"},
      {u"7", {Key::ESCAPE, Key::LEFT, Key::UP, Key::SPACE, Key::A}, u"7", ".........7.........."},
  };
  for (const auto& c : cases) {
    InputRig rig({std::u16string(u"T"), c.start});
    for (const auto& step : c.steps) {
      if (const auto* text = std::get_if<std::u16string>(&step)) {
        type(*rig.engine, *text);
      } else {
        rig.engine->keyboard->keyDown(std::get<int32_t>(step));
      }
    }
    EXPECT_EQ(rig.input().enteredValue, c.value) << vyx::toUtf8(c.start);
    EXPECT_EQ(rig.row(10), c.row) << vyx::toUtf8(c.start);
  }
}

TEST(ValueInputScene, CharactersBeyondTheBasicPlaneArriveAsOneCharacter) {
  InputRig rig;
  // keyPress takes a code point above 0xFFFF and stores it as the two UTF-16 units of one
  // character, which a single Backspace removes.
  rig.input().keyPress(0x1F600);
  EXPECT_EQ(rig.input().enteredValue, u"\U0001F600");
  rig.engine->keyboard->keyDown(Key::BACKSPACE);
  EXPECT_EQ(rig.input().enteredValue, u"");
}

TEST(ValueInputScene, ValuesWiderThanTheRowStartInColumnZeroAndStayWhole) {
  // A title or value of 20 or more characters is drawn from column 0 and shows only its first 20.
  // Backspace still removes the last character of the whole value.
  const struct {
    size_t length;
    std::string row;
  } cases[] = {{20, "abcdefghijklmnopqrst"},
               {21, "abcdefghijklmnopqrst"},
               {22, "abcdefghijklmnopqrst"},
               {40, "abcdefghijklmnopqrst"}};
  const std::u16string letters = u"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz";
  for (const auto& c : cases) {
    InputRig rig({std::u16string(letters.substr(0, 30)), std::u16string(u"")});
    EXPECT_EQ(rig.row(8), "abcdefghijklmnopqrst");  // a title too wide to centre, likewise
    type(*rig.engine, letters.substr(0, c.length));
    EXPECT_EQ(rig.row(10), c.row) << c.length;
    rig.engine->keyboard->keyDown(Key::BACKSPACE);
    EXPECT_EQ(rig.input().enteredValue, letters.substr(0, c.length - 1)) << c.length;
  }
}

TEST(ValueInputScene, EnterHandsTheTextBackToTheOpener) {
  const struct {
    std::u16string typed;
    std::u16string result;
  } cases[] = {{u"", u""}, {u"12ab", u"12ab"}};
  for (const auto& c : cases) {
    InputRig rig;
    type(*rig.engine, c.typed);
    // Escape neither closes the scene nor reports a value.
    rig.engine->keyboard->keyDown(Key::ESCAPE);
    EXPECT_TRUE(rig.results.empty());
    // Enter returns to the opener and reports the text once, as a std::u16string, even when
    // nothing was typed.
    rig.engine->keyboard->keyDown(Key::ENTER);
    EXPECT_EQ(rig.engine->get_scene(), rig.opener);
    ASSERT_EQ(rig.results.size(), 1u);
    const auto* text = std::any_cast<std::u16string>(&rig.results[0]);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, c.result);
  }
}
