/*
 * Tests parseWindowArguments, which applies "--window-NAME=VALUE" arguments to a WindowAttributes
 * and returns one notice per ignored argument. Each value is checked against its attribute's
 * range. A bad value leaves the one already there, whether that is the default or was set by an
 * earlier argument. An unknown name gets a notice listing every attribute and, for a near miss,
 * the name probably meant. The overload that takes no argument list reads the process command line
 * stored by setCommandLine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/WindowArguments.h"

using framework::WindowAttributes;

namespace {

// A fixed starting point for every case, so the expected values and the "keeping" notices can name
// it.
WindowAttributes defaults() {
  WindowAttributes a;
  a.width = 640;
  a.height = 576;
  a.frameRate = 60;
  a.title = "game";
  a.resizable = true;
  a.context.background = 0xFFFFFF;
  return a;
}

struct Case {
  std::vector<std::string> args;
  int32_t width, height;
  double frameRate;
};

}  // namespace

TEST(WindowArguments, SizesAndFrameRateOverrideOnlyWhenValid) {
  // Sizes must be whole numbers from 1 to 16384 with nothing around the digits: no unit, no space
  // and no empty value. A value too large for the integer is refused, not wrapped. The frame rate
  // must be finite and above 0 but may have a fraction. Only the exact "--window-" prefix followed
  // by a name and "=" counts.
  const Case cases[] = {
      {{}, 640, 576, 60},
      {{"--window-width=800", "--window-height=600"}, 800, 600, 60},
      {{"--window-width=1", "--window-height=16384"}, 1, 16384, 60},
      {{"--window-width=0", "--window-height=16385"}, 640, 576, 60},
      {{"--window-width=-5", "--window-height=99999999999999999999"}, 640, 576, 60},
      {{"--window-width=12px", "--window-height=", "--window-width= 800"}, 640, 576, 60},
      {{"--window-width=800", "--window-width=abc"}, 800, 576, 60},
      {{"--window-frameRate=30"}, 640, 576, 30},
      {{"--window-frameRate=29.97"}, 640, 576, 29.97},
      {{"--window-frameRate=0"}, 640, 576, 60},
      {{"--window-frameRate=-1"}, 640, 576, 60},
      {{"--window-frameRate=nan"}, 640, 576, 60},
      {{"--window-frameRate=inf"}, 640, 576, 60},
      {{"--width=800", "window-width=800", "--window-width", "--window-size=800", "-window-width=800"}, 640, 576, 60},
  };
  for (const Case& c : cases) {
    WindowAttributes a = defaults();
    framework::parseWindowArguments(c.args, a);
    // Only the first argument labels a failure, which is enough to tell the cases apart.
    std::string label = c.args.empty() ? "(none)" : c.args.front();
    EXPECT_EQ(a.width, c.width) << label;
    EXPECT_EQ(a.height, c.height) << label;
    EXPECT_DOUBLE_EQ(a.frameRate, c.frameRate) << label;
  }
}

TEST(WindowArguments, OtherAttributesAndTheContext) {
  WindowAttributes a = defaults();
  // The title keeps everything after the first "=", and x accepts negative values. Both "yes" and
  // a negative antialiasing are refused, leaving false and 0.
  framework::parseWindowArguments(
      {"--window-title=hello=world", "--window-resizable=false", "--window-x=-20", "--window-fullscreen=yes",
       "--window-background=0x102030", "--window-vsync=true", "--window-antialiasing=-1"},
      a);
  EXPECT_EQ(a.title, "hello=world");
  EXPECT_FALSE(a.resizable);
  EXPECT_EQ(a.x, -20);
  EXPECT_FALSE(a.y.has_value());
  EXPECT_FALSE(a.fullscreen);  // "yes" is no boolean
  EXPECT_EQ(a.context.background, 0x102030);
  EXPECT_TRUE(a.context.vsync);
  EXPECT_EQ(a.context.antialiasing, 0);
}

// Every ignored "--window-" argument is named once, with what was kept; accepted ones and other
// arguments say nothing.
TEST(WindowArguments, EachIgnoredArgumentGivesOneNotice) {
  struct NoticeCase {
    std::vector<std::string> args;
    std::vector<std::string> notices;
  };
  // Accepted arguments, other options and arguments without the double dash are silent, an empty
  // title included. Each notice gives the whole argument, the rule it broke and the kept value in
  // the attribute's own form: "none" for an unset x, decimals for frame rates, hex for the
  // background.
  const NoticeCase cases[] = {
      {{"--window-width=800", "--window-title=", "--verbose", "window-width=abc"}, {}},
      {{"--window-width=abc"}, {"--window-width=abc is not a whole number from 1 to 16384; keeping 640"}},
      {{"--window-height=0", "--window-height=16385"},
       {"--window-height=0 is not a whole number from 1 to 16384; keeping 576",
        "--window-height=16385 is not a whole number from 1 to 16384; keeping 576"}},
      // What is kept is the value so far, an earlier argument's too.
      {{"--window-width=800", "--window-width=-5"},
       {"--window-width=-5 is not a whole number from 1 to 16384; keeping 800"}},
      {{"--window-x=left"}, {"--window-x=left is not a whole number from -2147483648 to 2147483647; keeping none"}},
      {{"--window-frameRate=0", "--window-frameRate=29.97", "--window-frameRate=nan"},
       {"--window-frameRate=0 is not a number above 0; keeping 60",
        "--window-frameRate=nan is not a number above 0; keeping 29.97"}},
      {{"--window-resizable=yes"}, {"--window-resizable=yes is not true or false; keeping true"}},
      {{"--window-vsync=1"}, {"--window-vsync=1 is not true or false; keeping false"}},
      {{"--window-antialiasing=-1"},
       {"--window-antialiasing=-1 is not a whole number from 0 to 2147483647; keeping 0"}},
      {{"--window-background=0x1000000"},
       {"--window-background=0x1000000 is not a colour from 0 to 0xFFFFFF; keeping 0xFFFFFF"}},
      {{"--window-width"}, {"--window-width has no value (--window-NAME=VALUE); ignored"}},
  };
  for (const NoticeCase& c : cases) {
    WindowAttributes a = defaults();
    // Notices come in the order of the arguments that caused them.
    EXPECT_EQ(framework::parseWindowArguments(c.args, a), c.notices) << c.args.front();
  }
}

// An unknown name is answered with the names there are, and the one meant when it is a near miss
// (a letter dropped, added, changed or swapped, or another case); a guess far from every name, or a
// name of one or two letters, gets no suggestion.
TEST(WindowArguments, AnUnknownNameListsTheNamesAndTheNearestOne) {
  // Every attribute name in order, after a leading space, appended to each unknown-name notice
  // after the optional suggestion.
  const std::string names =
      " Window attributes: width, height, x, y, frameRate, title, resizable, borderless, fullscreen, hidden, "
      "maximized, minimized, alwaysOnTop, allowHighDPI, antialiasing, background, colorDepth, depth, hardware, "
      "stencil, vsync";
  struct NoticeCase {
    std::string arg;
    std::string nearest;  // empty: no suggestion
  };
  // Near misses are one edit away once case is ignored: "widht" swaps two letters, "wdth" drops
  // one, "frame_rate" and "colourDepth" add one, and "framerate" differs only in case. "xx" is
  // also one edit from "x" but gets nothing because it is two letters long. "wiiiidth" is three
  // edits away, and the 10000-letter name must be answered without a suggestion.
  const NoticeCase cases[] = {
      {"--window-widht=800", "width"},
      {"--window-wdth=800", "width"},
      {"--window-hieght=600", "height"},
      {"--window-heightt=600", "height"},
      {"--window-framerate=30", "frameRate"},
      {"--window-frame_rate=30", "frameRate"},
      {"--window-Width=800", "width"},
      {"--window-fullscren=true", "fullscreen"},
      {"--window-alwaysontop=true", "alwaysOnTop"},
      {"--window-colourDepth=24", "colorDepth"},
      {"--window-vsnyc=true", "vsync"},
      {"--window-fps=-3", ""},
      {"--window-size=800", ""},
      {"--window-z=1", ""},
      {"--window-xx=1", ""},
      {"--window-=1", ""},
      {"--window-wiiiidth=800", ""},
      {"--window-" + std::string(10000, 'w') + "=1", ""},
  };
  for (const NoticeCase& c : cases) {
    WindowAttributes a = defaults();
    const std::string suggestion = c.nearest.empty() ? "" : " Did you mean --window-" + c.nearest + "?";
    EXPECT_EQ(framework::parseWindowArguments({c.arg}, a),
              std::vector<std::string>{c.arg + " names no window attribute; ignored." + suggestion + names})
        << c.arg.substr(0, 40);
    // An unknown name changes nothing, so the width stays at its default.
    EXPECT_EQ(a.width, 640) << c.arg.substr(0, 40);
  }
}

TEST(WindowArguments, TheProcessCommandLineSkipsTheProgramName) {
  const char* argv[] = {"--window-width=320", "--window-height=288", nullptr};
  // A count of 2 covers argv[0] and argv[1]. argv[0] is taken as the program name, so only the
  // height reaches the attributes.
  framework::setCommandLine(2, argv);
  WindowAttributes a = defaults();
  framework::parseWindowArguments(a);
  EXPECT_EQ(a.width, 640);  // argv[0] is the program
  EXPECT_EQ(a.height, 288);
  // Zero arguments with a null argv clear the stored command line, so later tests start without
  // it.
  framework::setCommandLine(0, nullptr);
  EXPECT_TRUE(framework::commandLine().empty());
}
