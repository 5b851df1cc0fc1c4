/*
 * Tests three things on a HeadlessApp, whose backend runs frames and resizes without a real
 * window: how the stage handles errors that escape listeners, how the Application creates its
 * window, and how the Preloader completes. An escaping error is sent as an UncaughtErrorEvent on
 * stage->uncaughtErrorEvents. Unless a listener prevents it, its stack and text are written to
 * stdout and it is thrown out of the frame.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/events/UncaughtErrorEvent.h"
#include "support/Errors.h"
#include "vyx/Error.h"

using framework::events::Event;
using framework::events::UncaughtErrorEvent;

TEST(Stage, AnEscapingErrorIsPublishedWrittenOnceAndThrownOn) {
  testing_support::HeadlessApp h;
  std::vector<std::string> published;
  // Records each published error's text, which proves the error was published once although it
  // passed through two sends.
  h.stage->uncaughtErrorEvents.addEventListener(UncaughtErrorEvent::UNCAUGHT_ERROR, [&](Event& e) {
    auto& error = static_cast<UncaughtErrorEvent&>(e);
    EXPECT_TRUE(e.bubbles);
    EXPECT_TRUE(e.cancelable);
    published.push_back(error.text);
  });
  // The frame listener sends an event whose listener throws: the nested send reports nothing itself.
  h.stage->addEventListener("inner", [](Event&) { throw vyx::Error("Invalid magic number"); });
  h.stage->addEventListener(Event::ENTER_FRAME, [&](Event&) {
    Event inner("inner");
    h.stage->sendGuarded(inner);
  });
  // Google Test's internal capture collects what the stage writes, so the stack format can be
  // checked.
  testing::internal::CaptureStdout();
  EXPECT_EQ(testing_support::errorOf([&] { h.backend->runFrames(1); }), "Invalid magic number");
  // The stack where the error was made, one frame a line, innermost first, then the text once.
  std::vector<std::string> lines;
  std::istringstream out(testing::internal::GetCapturedStdout());
  for (std::string line; std::getline(out, line);) lines.push_back(line);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.back(), "Invalid magic number");
  // Every line except the last must be a stack frame, and the first must name this test body's
  // lambda.
  for (size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_TRUE(lines[i].starts_with("Called from ")) << lines[i];
  EXPECT_NE(lines[0].find("AnEscapingErrorIsPublishedWrittenOnceAndThrownOn_Test::TestBody()::"), std::string::npos)
      << lines[0];
  EXPECT_EQ(published, std::vector<std::string>{"Invalid magic number"});
}

TEST(Stage, APreventedUncaughtErrorEndsThere) {
  testing_support::HeadlessApp h;
  h.stage->uncaughtErrorEvents.addEventListener(UncaughtErrorEvent::UNCAUGHT_ERROR,
                                                [](Event& e) { e.preventDefault(); });
  h.stage->addEventListener(Event::RESIZE, [](Event&) { throw std::runtime_error("x"); });
  testing::internal::CaptureStdout();
  EXPECT_NO_THROW(h.backend->setStageSize(100, 90));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(h.stage->get_stageWidth(), 100);
}

TEST(Application, MakesOneWindowFromValidAttributesOnly) {
  testing_support::HeadlessApp h(800, 600, 0x102030);
  EXPECT_EQ(h.stage->get_stageWidth(), 800);
  EXPECT_EQ(h.stage->get_stageHeight(), 600);
  EXPECT_EQ(h.stage->color, 0x102030u);
  EXPECT_EQ(h.stage->get_window(), h.window.get());
  // A second createWindow returns the existing window and does not make another.
  EXPECT_EQ(h.app.createWindow({}), h.window);
  EXPECT_EQ(framework::Application::current(), &h.app);

  framework::Application other;
  framework::WindowAttributes a;
  a.width = 0;
  a.height = 10;
  EXPECT_EQ(testing_support::errorOf([&] { other.createWindow(a); }), "Invalid window size: 0 x 10");
  a.width = 10;
  a.frameRate = 0;
  // The frame rate appears with six decimals, and after both failures the other application still
  // has no window.
  EXPECT_EQ(testing_support::errorOf([&] { other.createWindow(a); }), "Invalid frame rate: 0.000000");
  EXPECT_EQ(other.window, nullptr);
}

TEST(Preloader, CompletesOnTheLoopsFirstTurnThroughTheChain) {
  testing_support::HeadlessApp h;
  std::vector<std::string> calls;
  auto display = std::make_shared<framework::Preloader>(h.app);
  h.app.preloader->onProgress = [&](int32_t loaded, int32_t total) {
    calls.push_back("progress " + std::to_string(loaded) + "/" + std::to_string(total));
    display->update(loaded, total);
  };
  h.app.preloader->onComplete = [&] { display->start(); };
  display->onComplete = [&] { calls.push_back("start"); };
  // A null library and one named library give a total of 2. The second load call adds no second
  // progress report.
  h.app.preloader->addLibrary(nullptr);
  h.app.preloader->addLibraryName("default");
  h.app.preloader->load();
  h.app.preloader->load();
  EXPECT_TRUE(calls.empty());  // nothing before the loop runs
  h.backend->runFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"progress 2/2", "start"}));
  EXPECT_TRUE(display->get_complete());
  EXPECT_EQ(display->get_loaded(), 2);
  h.backend->runFrames(3);
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(h.app.preloader->libraryNames(), std::vector<std::string>{"default"});
}
