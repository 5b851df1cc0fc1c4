/*
 * Starts the program through ApplicationMain::entry on a headless backend whose main loop is a
 * test script, and checks what start-up does. The tests cover the meta data and window attributes,
 * a ROM load traced while the document already sits under the stage, the splash giving way to the
 * cached menu after about one second, and the picture scaled and centred. Errors in the ROM, the
 * window or later handlers end with status 255 after a call stack, the error text and an "Error :
 * " line, while a missing display gives one line on standard error and status 1. SetUp installs
 * the backend, command line, exit hook and trace state, and TearDown removes them again, so each
 * test starts with the built-in ROM and no sink. One test starts a separate process to see the
 * stack of a real start-up error.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameSound.h"
#include "Main.h"
#include "Menu.h"
#include "app/ApplicationMain.h"
#include "app/DocumentClass.h"
#include "framework/Application.h"
#include "framework/HeadlessBackend.h"
#include "framework/WindowArguments.h"
#include "framework/display/Bitmap.h"
#include "framework/display/MovieClip.h"
#include "vyx/Error.h"
#include "vyx/Runtime.h"
#include "vyx/Trace.h"
#include "vyx/VYX.h"
#include "vyx/extra/Splash.h"

namespace {

// A headless loop that runs the test's script in place of its frames.
class ScriptedBackend : public framework::HeadlessBackend {
 public:
  // The status the script returns reaches the vyx::Exit hook, not entry's return value: the first
  // test returns 7 and sees entry give 0 with exitStatus 7.
  int exec(framework::Application& app) override { return script(app); }
  // By default the script runs no frames and returns at once.
  std::function<int(framework::Application&)> script = [](framework::Application&) { return 0; };
};

// A backend whose window does not open: openWindow runs `fail`.
class WindowlessBackend : public framework::HeadlessBackend {
 public:
  explicit WindowlessBackend(std::function<void()> fail) : fail_(std::move(fail)) {}
  // Runs when the program opens its window, so a test can throw whichever failure it is checking.
  void openWindow(framework::Window&) override { fail_(); }

 private:
  std::function<void()> fail_;
};

struct TraceLog {
  static inline std::vector<std::string> lines;
  // Whether, when the ROM was read, the document already stood in the root container unbooted.
  static inline std::optional<bool> joinedBeforeBoot;
  // Keeps every trace line. On the ROM load line only, it looks at the stage's first child and at
  // that container's first child. A missing application, or a child of another type, makes
  // joinedBeforeBoot false.
  static void sink(const std::string& line) {
    lines.push_back(line);
    if (line.find("Loading ROM") == std::string::npos) return;
    auto* app = framework::Application::current();
    auto root =
        app ? std::dynamic_pointer_cast<framework::display::DisplayObjectContainer>(app->window->stage->getChildAt(0))
            : nullptr;
    auto document = root ? std::dynamic_pointer_cast<DocumentClass>(root->getChildAt(0)) : nullptr;
    // True only when the document is on the stage and its engine does not exist yet.
    joinedBeforeBoot = document && document->get_stage() && !document->get_engine();
  }
};

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // Splits on newlines. Text ending in a newline gives no empty last line, and empty text gives no
  // lines.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string hexOf(const std::vector<uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string hex;
  // High nibble first, then low, in lowercase: 0x7A becomes "7a".
  for (uint8_t b : bytes) hex += {digits[b >> 4], digits[b & 15]};
  return hex;
}

std::string zlibHexOf(const std::string& raw) {
  // compressBound gives room for the worst case; compress2 at level 9 writes the real length back
  // into size, and the vector is cut to that length.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> out(size);
  compress2(out.data(), &size, reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 9);
  out.resize(size);
  return hexOf(out);
}

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The backend must be in place before entry runs; each test gets a new ScriptedBackend from
    // the member initialiser.
    framework::setBackend(backend);
    // An empty command line, so options set by one test do not reach the next.
    commandLine({});
    // The hook only records the requested status; the failure tests check that it stayed empty,
    // meaning that no exit was requested.
    vyx::Exit::setHook([this](int status) { exitStatus = status; });
    TraceLog::lines.clear();
    TraceLog::joinedBeforeBoot.reset();
    sound = true;
  }
  void TearDown() override {
    vyx::Exit::setHook(nullptr);
    vyx::setTraceSink(nullptr);
    // Drops any ROM text a test set, so the next start-up uses the built-in ROM.
    Main::setRomText(std::nullopt);
    commandLine({});
    framework::setBackend(nullptr);
  }

  static void commandLine(std::vector<const char*> args) {
    // argv[0] is always "game".
    args.insert(args.begin(), "game");
    framework::setCommandLine(static_cast<int>(args.size()), args.data());
  }

  static std::shared_ptr<DocumentClass> documentOf(framework::Application& app) {
    // The stage's first child is the root container, and that container's first child is the
    // document; either cast gives null for a different type.
    auto root = std::dynamic_pointer_cast<framework::display::DisplayObjectContainer>(app.window->stage->getChildAt(0));
    return root ? std::dynamic_pointer_cast<DocumentClass>(root->getChildAt(0)) : nullptr;
  }

  // The entry run with standard output captured: its status and its lines.
  std::pair<int, std::vector<std::string>> runEntry() {
    // Capture starts before entry, so the ROM trace printed during start-up lands in the captured
    // text.
    testing::internal::CaptureStdout();
    const int status = ApplicationMain::entry();
    return {status, linesOf(testing::internal::GetCapturedStdout())};
  }

  std::shared_ptr<ScriptedBackend> backend = std::make_shared<ScriptedBackend>();
  std::optional<int> exitStatus;
};

TEST_F(StartupTest, RunsInOrderFromMetaDataToTheMenu) {
  vyx::setTraceSink(&TraceLog::sink);
  struct Seen {
    std::vector<std::pair<std::string, std::string>> meta;
    framework::WindowAttributes attributes;
    int resizes = 0;
    bool documentAtResize = false;
    double bitmapWidthAtResize = 0;
    std::string sceneAfterStart, sceneAtOneSecond, sceneAfterOneSecond;
    bool menuFromCache = false;
    size_t menuItems = 0;
    int32_t rootChildren = 0;
  } seen;
  // The script runs in place of the main loop. It registers the resize listener before any frame,
  // runs one frame to start the engine, then advances the clock 50 times by 20 ms with a frame
  // after each step.
  backend->script = [&](framework::Application& app) {
    seen.meta = app.meta;
    seen.attributes = app.window->attributes;
    auto stage = app.window->stage;
    EXPECT_EQ(stage->get_numChildren(), 0);
    // Records how many resizes arrive, whether the engine exists at that moment, and the width of
    // the document's first child at that time.
    stage->addEventListener("resize", [&](framework::events::Event&) {
      ++seen.resizes;
      auto document = documentOf(app);
      seen.documentAtResize = document && document->get_engine();
      if (document && document->get_numChildren() > 0) seen.bitmapWidthAtResize = document->getChildAt(0)->get_width();
    });
    backend->runFrames(1);
    seen.rootChildren = stage->get_numChildren();
    auto engine = documentOf(app)->get_engine();
    seen.sceneAfterStart = engine->get_scene()->classPath();
    // At 50 × 20 ms = 1000 ms after the first frame the splash must still show, and one more 20 ms
    // step must bring the menu.
    for (int i = 0; i < 50; ++i) {
      backend->advance(20);
      backend->runFrames(1);
    }
    seen.sceneAtOneSecond = engine->get_scene()->classPath();
    backend->advance(20);
    backend->runFrames(1);
    seen.sceneAfterOneSecond = engine->get_scene()->classPath();
    auto menu = std::dynamic_pointer_cast<Menu>(engine->get_scene());
    // The menu must be the very instance the engine keeps under "Menu" in its scene cache.
    seen.menuFromCache = menu && engine->_scenes.at("Menu") == menu;
    seen.menuItems = menu ? menu->items.size() : 0;
    // This status goes to the exit hook; entry itself still returns 0.
    return 7;
  };
  EXPECT_EQ(ApplicationMain::entry(), 0);
  EXPECT_EQ(exitStatus, 7);

  const std::vector<std::pair<std::string, std::string>> meta = {{"build", "1"},
                                                                 {"company", "VYX team"},
                                                                 {"file", "game"},
                                                                 {"name", "game"},
                                                                 {"packageName", "org.example.vyx.game"},
                                                                 {"version", "1.0.0"}};
  EXPECT_EQ(seen.meta, meta);

  const auto& a = seen.attributes;
  EXPECT_FALSE(a.allowHighDPI || a.alwaysOnTop || a.borderless || a.fullscreen || a.hidden || a.maximized ||
               a.minimized);
  EXPECT_FALSE(a.element || a.x || a.y);
  // 640 × 576 is the 160 × 144 picture at scale 4, the default case of the scaling test.
  EXPECT_EQ(a.frameRate, 60);
  EXPECT_EQ(a.width, 640);
  EXPECT_EQ(a.height, 576);
  EXPECT_TRUE(a.parameters.empty());
  EXPECT_TRUE(a.resizable);
  EXPECT_EQ(a.title, "game");
  EXPECT_EQ(a.context.antialiasing, 0);
  EXPECT_EQ(a.context.background, 0xFFFFFF);
  EXPECT_EQ(a.context.colorDepth, 32);
  EXPECT_TRUE(a.context.depth && a.context.hardware && a.context.stencil);
  EXPECT_FALSE(a.context.type);
  EXPECT_FALSE(a.context.vsync);

  // The ROM was loaded after the document joined the stage but before its engine existed.
  EXPECT_EQ(TraceLog::joinedBeforeBoot, true);
  EXPECT_EQ(seen.resizes, 1);
  EXPECT_TRUE(seen.documentAtResize);
  // Fitted once already when the engine connected the binding.
  EXPECT_EQ(seen.bitmapWidthAtResize, 640);
  EXPECT_EQ(seen.rootChildren, 1);

  ASSERT_FALSE(TraceLog::lines.empty());
  // The first trace line of the run is the ROM load.
  EXPECT_NE(TraceLog::lines[0].find(": Loading ROM: 3336 bytes (compressed)"), std::string::npos) << TraceLog::lines[0];
  EXPECT_EQ(seen.sceneAfterStart, vyx::extra::Splash::CLASS_PATH);
  EXPECT_EQ(seen.sceneAtOneSecond, vyx::extra::Splash::CLASS_PATH);
  EXPECT_EQ(seen.sceneAfterOneSecond, "Menu");
  EXPECT_TRUE(seen.menuFromCache);
  EXPECT_EQ(seen.menuItems, 3u);
}

TEST_F(StartupTest, FirstLineOnStandardOutputIsTheRomTrace) {
  backend->script = [&](framework::Application&) {
    backend->runFrames(3);
    return 0;
  };
  auto [status, lines] = runEntry();
  EXPECT_EQ(status, 0);
  ASSERT_FALSE(lines.empty());
  const std::string trace = ": Loading ROM: 3336 bytes (compressed)";
  ASSERT_GE(lines[0].size(), trace.size());
  // Only the end of the line is compared, since the line carries a prefix before the colon.
  EXPECT_EQ(lines[0].substr(lines[0].size() - trace.size()), trace) << lines[0];
}

TEST_F(StartupTest, BadRomTextEndsWithTheErrorAndStatus255) {
  struct Case {
    std::string text;
    std::string error;
  };
  // The first case is well-formed hex of a real zlib stream holding "NOPE" and 20 zero bytes, so
  // decoding and inflating succeed and only the magic-number check fails. "78dz" has an even digit
  // count, so its failure is the z at position 3.
  const Case cases[] = {
      {zlibHexOf(std::string("NOPE") + std::string(20, '\0')), "Invalid magic number"},
      {"78d", "ROM text has an odd number of hex digits (3)"},
      {"78dz", "ROM text has a non-hex digit at position 3"},
  };
  for (const auto& c : cases) {
    Main::setRomText(c.text);
    exitStatus.reset();
    backend->script = [&](framework::Application&) {
      backend->runFrames(1);
      return 0;
    };
    auto [status, lines] = runEntry();
    // Each failure makes entry return 255, prints "Error : " with the text as the last line, and
    // never calls the exit hook.
    EXPECT_EQ(status, 255) << c.error;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Error : " + c.error);
    EXPECT_FALSE(exitStatus) << c.error;
  }
}

// No display is the user's surroundings: its one line on standard error and status 1, nothing on
// standard output. Any other failure to open the window is a program error like any other: its
// call stack, its text, then "Error : " and the text, and status 255.
TEST_F(StartupTest, NoDisplayIsOneLineOnStandardErrorWithStatus1) {
  struct Case {
    std::function<void()> fail;
    int status;
    std::string out, err;
  };
  const std::string missing = "No display: DISPLAY is not set, so the window cannot be shown";
  const std::string failed = "Could not create the window: out of memory";
  // A NoDisplay throw leaves standard output empty, so no frames are expected. A plain vyx::Error
  // prints frames, its text and the Error line, and nothing goes to standard error.
  const Case cases[] = {
      {[&] { throw framework::NoDisplay(missing); }, 1, "", missing + "\n"},
      {[&] { throw vyx::Error(failed); }, 255, failed + "\nError : " + failed + "\n", ""},
  };
  for (const Case& c : cases) {
    framework::setBackend(std::make_shared<WindowlessBackend>(c.fail));
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = ApplicationMain::entry();
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, c.status) << c.err;
    EXPECT_EQ(err, c.err);
    EXPECT_FALSE(exitStatus);
    // Before the text stand the frames of its call stack, one a line, and nothing else.
    ASSERT_TRUE(out.ends_with(c.out)) << out;
    // Everything before the expected tail must be frame lines: none at all in the no-display case,
    // at least one otherwise.
    const std::vector<std::string> frames = linesOf(out.substr(0, out.size() - c.out.size()));
    EXPECT_EQ(frames.empty(), c.out.empty()) << out;
    for (const auto& frame : frames) EXPECT_TRUE(frame.starts_with("Called from ")) << frame;
  }
}

// What a process printed on standard output, as lines, and its exit status (-1 when it did not exit).
std::pair<int, std::vector<std::string>> runProcess(const std::string& command) {
  std::string out;
  // popen captures standard output only; callers redirect standard error in the command
  // themselves.
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, {}};
  char buffer[4096];
  // Reads until the end of the stream in 4096-byte blocks; pclose then waits for the process to
  // end.
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = pclose(pipe);
  // A process ended by a signal reports -1 instead of a status.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, linesOf(out)};
}

bool isFrameLine(const std::string& line) { return line.starts_with("Called from "); }

// A start-up error in a process of its own: the frames of the stack where it was made (innermost
// first, down through the start-up), then its text, then "Error : " with the text, and status 255.
TEST(StartupProcess, AStartUpErrorPrintsItsCallStackThenItsText) {
  struct Case {
    std::string romText;
    std::string error;
    std::string thrower;
  };
  const Case cases[] = {
      {zlibHexOf(std::string("NOPE") + std::string(20, '\0')), "Invalid magic number", "vyx::rom::Rom::fromBytes("},
      {"78d", "ROM text has an odd number of hex digits (3)", "Main::decodeHex("},
  };
  for (const auto& c : cases) {
    // The program named by VYX_BAD_ROM_START receives the ROM text as its argument, and standard
    // error is discarded so only standard output is parsed.
    auto [status, lines] = runProcess(std::string(VYX_BAD_ROM_START) + " " + c.romText + " 2>/dev/null");
    EXPECT_EQ(status, 255) << c.error;
    ASSERT_GE(lines.size(), 3u) << c.error;
    EXPECT_EQ(lines.back(), "Error : " + c.error);
    EXPECT_EQ(lines[lines.size() - 2], c.error);
    // The frames stand right above the text, with nothing but the start-up trace before them.
    size_t first = lines.size() - 2;
    while (first > 0 && isFrameLine(lines[first - 1])) --first;
    // first has walked up from the text line for as long as the line above was a frame, so frames
    // is the unbroken run of frame lines right above the text.
    std::vector<std::string> frames(lines.begin() + first, lines.end() - 2);
    ASSERT_FALSE(frames.empty()) << c.error;
    // Any line before the frames must be a ROM load trace; in the decode failure case there may be
    // none.
    for (size_t i = 0; i < first; ++i) EXPECT_NE(lines[i].find("Loading ROM: "), std::string::npos) << lines[i];
    // The innermost frame, first in the list, names the function that threw.
    EXPECT_NE(frames[0].find(c.thrower), std::string::npos) << frames[0];
    const auto names = [&](const std::string& name) {
      return std::any_of(frames.begin(), frames.end(),
                         [&](const std::string& f) { return f.find(name) != std::string::npos; });
    };
    EXPECT_TRUE(names("ApplicationMain::start(")) << c.error;
    // The leading space makes the match the free function main rather than a longer name that
    // merely ends in main.
    EXPECT_TRUE(names(" main")) << c.error;
  }
}

// Fails in the handler the case names.
class FailingScene : public vyx::Scene {
 public:
  static constexpr const char* CLASS_PATH = "test.FailingScene";
  // Stores which handler must fail. The mouse handler is set as a callback and the frame and key
  // handlers are overrides, and each one calls fail with its own tag.
  FailingScene(vyx::VYX& engine, std::string where) : vyx::Scene(engine), where(std::move(where)) {
    mouseEvent = [this](const vyx::input::MouseEvent&) { fail("mouse"); };
  }
  std::string classPath() const override { return CLASS_PATH; }
  void update(double dt) override {
    // The base update runs first, and the frame check comes after it.
    vyx::Scene::update(dt);
    fail("frame");
  }
  void keyDown(int32_t) override { fail("key"); }
  void fail(const std::string& handler) {
    // Only the handler matching where throws. In the key case, for example, frame updates still
    // run without throwing.
    if (handler == where) throw vyx::Error(handler + " handler failed");
  }
  std::string where;
};

TEST_F(StartupTest, ErrorsInLaterHandlersTakeTheSameRoad) {
  const std::pair<std::string, std::function<void(framework::HeadlessBackend&)>> cases[] = {
      {"frame", [](framework::HeadlessBackend& b) { b.runFrames(1); }},
      {"key", [](framework::HeadlessBackend& b) { b.keyDown(65, 97); }},
      {"mouse", [](framework::HeadlessBackend& b) { b.mouseDown(10, 10); }},
  };
  for (const auto& [where, trigger] : cases) {
    exitStatus.reset();
    // where and trigger are copied into the script by init-capture rather than captured as
    // structured bindings.
    backend->script = [&, where = where, trigger = trigger](framework::Application& app) {
      backend->runFrames(1);
      auto engine = documentOf(app)->get_engine();
      // The scene is swapped in after one normal frame, so start-up has finished before the
      // handler fails.
      engine->setScene(std::make_shared<FailingScene>(*engine, where));
      trigger(*backend);
      return 0;
    };
    auto [status, lines] = runEntry();
    EXPECT_EQ(status, 255) << where;
    ASSERT_GE(lines.size(), 3u) << where;
    EXPECT_EQ(lines.back(), "Error : " + where + " handler failed");
    EXPECT_EQ(lines[lines.size() - 2], where + " handler failed");
    // The innermost frame is the scene's own code.
    EXPECT_TRUE(isFrameLine(lines[lines.size() - 3]));
    // The first frame line in the output is the innermost one, and it must lie in FailingScene's
    // code.
    const auto frame = std::find_if(lines.begin(), lines.end(), isFrameLine);
    ASSERT_NE(frame, lines.end());
    EXPECT_NE(frame->find("FailingScene::"), std::string::npos) << *frame;
    EXPECT_FALSE(exitStatus) << where;
  }
}

TEST_F(StartupTest, PictureIsScaledByTheSmallerRatioAndCentredOnWhite) {
  struct Case {
    std::vector<const char*> args;
    std::optional<ApplicationMain::Config> config;
    int32_t width, height;
    double scale;
  };
  // The default window of 640 × 576 gives scale 4. A window of 800 × 600 gives min(800/160,
  // 600/144) = 600/144 ≈ 4.17, so the picture is 666.7 wide and starts at x ≈ 66.7, with white
  // bars at both sides. The third case sets the width through config and the height on the command
  // line, and must give the same result.
  const Case cases[] = {
      {{}, std::nullopt, 640, 576, 4.0},
      {{"--window-width=800", "--window-height=600"}, std::nullopt, 800, 600, 600.0 / 144},
      {{"--window-height=600"}, ApplicationMain::Config{{"width", "800"}}, 800, 600, 600.0 / 144},
  };
  vyx::setTraceSink([](const std::string&) {});
  for (const auto& c : cases) {
    commandLine(c.args);
    struct {
      int32_t stageWidth = 0, stageHeight = 0;
      double x = -1, y = -1, width = 0, height = 0;
      uint32_t left = 0, right = 0, middle = 0, corner = 0;
    } seen;
    backend->script = [&](framework::Application& app) {
      // Two frames run before the stage size, the picture and the pixels are read.
      backend->runFrames(2);
      auto stage = app.window->stage;
      seen.stageWidth = stage->get_stageWidth();
      seen.stageHeight = stage->get_stageHeight();
      auto bitmap = documentOf(app)->getChildAt(0);
      seen.x = bitmap->x;
      seen.y = bitmap->y;
      seen.width = bitmap->get_width();
      seen.height = bitmap->get_height();
      // Pixels near the left and right edges at mid-height, at the centre, and just inside the
      // picture's top-left corner.
      seen.left = backend->pixelAt(2, seen.stageHeight / 2);
      seen.right = backend->pixelAt(seen.stageWidth - 3, seen.stageHeight / 2);
      seen.middle = backend->pixelAt(seen.stageWidth / 2, seen.stageHeight / 2);
      seen.corner = backend->pixelAt(static_cast<int32_t>(seen.x) + 1, 1);
      return 0;
    };
    // With a config the app is made through create, whose status is not checked.
    if (c.config) {
      ApplicationMain::create(c.config);
    } else {
      EXPECT_EQ(ApplicationMain::entry(), 0);
    }
    EXPECT_EQ(seen.stageWidth, c.width);
    EXPECT_EQ(seen.stageHeight, c.height);
    EXPECT_DOUBLE_EQ(seen.width, 160 * c.scale);
    EXPECT_DOUBLE_EQ(seen.height, 144 * c.scale);
    EXPECT_DOUBLE_EQ(seen.x, (c.width - 160 * c.scale) / 2);
    EXPECT_DOUBLE_EQ(seen.y, 0);
    EXPECT_NE(seen.middle, 0xFFFFFFFFu);
    EXPECT_NE(seen.corner, 0xFFFFFFFFu);
    // The aspect test is cross-multiplied in integers: 640 × 144 = 576 × 160 = 92160, so the
    // default case fills the window and its left edge is picture rather than white.
    if (c.width * 144 == c.height * 160) {
      EXPECT_NE(seen.left, 0xFFFFFFFFu);
    } else {
      EXPECT_EQ(seen.left, 0xFFFFFFFFu);
      EXPECT_EQ(seen.right, 0xFFFFFFFFu);
    }
  }
}

}  // namespace
