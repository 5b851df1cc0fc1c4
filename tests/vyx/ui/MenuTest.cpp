/*
 * Checks the Menu built by MenuScene::screenMenu. The selected index wraps in both directions,
 * movement keys step it by one, Enter runs the selected item's action, and each row shows a marker
 * column followed by up to 19 characters of the item's text. MenuRig gives every test a fresh
 * engine and menu whose items log their own names when run. The last test puts the menu in a
 * MenuScene, renders it and reads the frame buffer.
 */
#include <gtest/gtest.h>

#include <set>

#include "support/Tools.h"
#include "vyx/ui/Menu.h"
#include "vyx/ui/MenuScene.h"

using testing_support::textRow;
using vyx::input::Key;
using vyx::ui::Menu;

namespace {
struct MenuRig {
  std::unique_ptr<vyx::VYX> engine = testing_support::makeEngine();
  std::shared_ptr<Menu> menu = vyx::ui::MenuScene::screenMenu(*engine);
  std::vector<std::string> runs;

  explicit MenuRig(std::initializer_list<const char16_t*> texts) {
    for (const auto* t : texts) {
      std::string name = vyx::toUtf8(t);
      // Each action captures its item name by value, so runs lists the items in the order they
      // were run.
      menu->addItem(t, [this, name] { runs.push_back(name); });
    }
  }
  // The text of one row of the menu's textmap as textRow reads it; in these tests empty cells show
  // as '.'.
  std::string row(int r) const { return textRow(*engine, *menu->textmap, r); }
};
}  // namespace

TEST(Menu, SelectionWrapsBothWays) {
  // The index is taken modulo the three items, with negative values counted from the end. For
  // example, 7 gives 1, -1 gives 2, -4 gives 2, and -7 gives -7 + 9 = 2.
  const struct {
    int32_t value, stored;
  } cases[] = {{0, 0}, {2, 2}, {3, 0}, {7, 1}, {-1, 2}, {-3, 0}, {-4, 2}, {-7, 2}};
  for (const auto& c : cases) {
    MenuRig rig({u"a", u"b", u"c"});
    EXPECT_EQ(rig.menu->set_selectedIndex(c.value), c.stored) << c.value;
    EXPECT_EQ(rig.menu->get_selectedIndex(), c.stored) << c.value;
    // The selected row reads '>' and then the item's letter, with the remaining 18 of the 20 cells
    // empty.
    EXPECT_EQ(rig.row(c.stored), std::string(">") + static_cast<char>('a' + c.stored) + std::string(18, '.'));
  }
}

TEST(Menu, KeysMoveByOneAndOnlyEnterRuns) {
  // DOWN, J and S move down, and UP, K and W move up, wrapping at either end. Every other key
  // leaves the selection alone and runs nothing.
  const struct {
    int32_t key;
    int32_t from, to;
  } cases[] = {{Key::DOWN, 0, 1},  {Key::J, 0, 1},     {Key::S, 2, 0},      {Key::UP, 0, 2},
               {Key::K, 2, 1},     {Key::W, 1, 0},     {Key::ESCAPE, 1, 1}, {Key::LEFT, 1, 1},
               {Key::RIGHT, 1, 1}, {Key::SPACE, 1, 1}, {Key::A, 1, 1},      {Key::BACKSPACE, 1, 1}};
  for (const auto& c : cases) {
    MenuRig rig({u"a", u"b", u"c"});
    rig.menu->set_selectedIndex(c.from);
    rig.menu->keyDown(c.key);
    EXPECT_EQ(rig.menu->get_selectedIndex(), c.to) << c.key;
    EXPECT_TRUE(rig.runs.empty()) << c.key;
  }
}

TEST(Menu, EnterRunsTheSelectedItemOncePerKeyDown) {
  MenuRig rig({u"a", u"b", u"c"});
  rig.menu->set_selectedIndex(1);
  rig.menu->keyDown(Key::ENTER);
  EXPECT_EQ(rig.runs, (std::vector<std::string>{"b"}));
  rig.menu->keyDown(Key::ENTER);
  rig.menu->keyDown(Key::ENTER);  // a held key repeats
  EXPECT_EQ(rig.runs, (std::vector<std::string>{"b", "b", "b"}));
}

TEST(Menu, RowTextsAndAddedItems) {
  MenuRig rig({});
  EXPECT_EQ(rig.row(0), std::string(20, '.'));  // nothing drawn before the first item
  rig.menu->addItem(u"1234567890123456789", [] {});
  EXPECT_EQ(rig.row(0), ">1234567890123456789");
  rig.menu->addItem(u"12345678901234567890XY", [] {});
  // Text longer than 19 characters is cut to fit after the marker column.
  EXPECT_EQ(rig.row(1), " 1234567890123456789");
  rig.menu->addItem(u"short", [] {});
  EXPECT_EQ(rig.row(2), " short..............");
  EXPECT_EQ(rig.row(3), std::string(20, '.'));
  EXPECT_EQ(rig.menu->items[1]->text, u"12345678901234567890XY");  // the item keeps its whole text

  rig.menu->items[2]->text = u"sh";
  EXPECT_EQ(rig.row(2), " short..............");  // shown only when the owner redraws
  rig.menu->updateText();
  EXPECT_EQ(rig.row(2), " sh.................");
}

TEST(Menu, ItemsBelowTheLastRowCanBeSelectedAndRun) {
  MenuRig rig({});
  std::vector<int> runs;
  for (int i = 0; i < 20; ++i) rig.menu->addItem(vyx::u16(i), [&runs, i] { runs.push_back(i); });
  // With item 19 selected, the loop below checks rows 0 to 17 and finds no marker in any of them.
  EXPECT_EQ(rig.row(17), " 17.................");
  rig.menu->set_selectedIndex(17);
  rig.menu->keyDown(Key::DOWN);
  rig.menu->keyDown(Key::DOWN);
  EXPECT_EQ(rig.menu->get_selectedIndex(), 19);
  for (int r = 0; r < 18; ++r) EXPECT_EQ(rig.row(r)[0], ' ') << r;  // no marker anywhere
  rig.menu->keyDown(Key::ENTER);
  EXPECT_EQ(runs, (std::vector<int>{19}));
  // Moving down from the last of the 20 items wraps to the first.
  rig.menu->keyDown(Key::DOWN);
  EXPECT_EQ(rig.menu->get_selectedIndex(), 0);
  EXPECT_EQ(rig.row(0), ">0..................");
}

TEST(Menu, WithoutItemsMovementAndEnterDoNothing) {
  MenuRig rig({});
  for (int32_t key : {Key::DOWN, Key::UP, Key::ENTER}) rig.menu->keyDown(key);
  // With no items, any requested index is stored as 0.
  EXPECT_EQ(rig.menu->set_selectedIndex(5), 0);
  EXPECT_EQ(rig.menu->get_selectedIndex(), 0);
  EXPECT_EQ(rig.row(0), std::string(20, '.'));
}

TEST(MenuScene, DrawsItsMenuOverTheDarkestColourAndFeedsItKeys) {
  auto engine = testing_support::makeEngine();
  auto menu = vyx::ui::MenuScene::screenMenu(*engine);
  int runs = 0;
  menu->addItem(u"a", [] {});
  menu->addItem(u"b", [&runs] { ++runs; });
  engine->setScene(std::nullopt, std::make_shared<vyx::ui::MenuScene>(*engine, menu));
  // J moves the selection to b, and Enter then runs b's action.
  testing_support::stroke(*engine, Key::J);
  testing_support::stroke(*engine, Key::ENTER);
  EXPECT_EQ(menu->get_selectedIndex(), 1);
  EXPECT_EQ(runs, 1);
  testing_support::type(*engine, u"k");  // key presses are not used
  EXPECT_EQ(menu->get_selectedIndex(), 1);

  engine->render();
  const auto& fb = *engine->frameBuffer;
  const int32_t dark = engine->palette->get_darkestIndex();
  const int32_t bright = engine->palette->get_brightestIndex();
  std::set<int> inMarkerCell, elsewhere;
  // Pixels in the first 8 columns of rows 8 to 15 form the marker cell of text row 1, where the
  // selected item is. Only the darkest and brightest palette indexes may appear there; all other
  // pixels go to elsewhere.
  for (int32_t y = 0; y < fb.frameHeight; ++y) {
    for (int32_t x = 0; x < fb.frameWidth; ++x) {
      int v = (*fb.indexBuffer)[static_cast<size_t>(y * fb.frameWidth + x)];
      (x < 8 && y >= 8 && y < 16 ? inMarkerCell : elsewhere).insert(v);
    }
  }
  EXPECT_EQ(inMarkerCell, (std::set<int>{dark, bright}));  // ">" on row 1
  EXPECT_TRUE(elsewhere.count(dark));
}
