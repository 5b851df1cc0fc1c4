#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "vyx/Error.h"
#include "vyx/ErrorReport.h"

namespace {

constexpr int MADE_AT = __LINE__ + 1;
[[gnu::noinline]] vyx::Error makeErrorHere(const std::string& text) { return vyx::Error(text); }

// The stack of an error made by a call whose next line has code of its own, as most calls have.
[[gnu::noinline]] void linesOfAnErrorMadeByACall(int& callLine, std::vector<std::string>& lines) {
  callLine = __LINE__ + 1;
  const vyx::Error error = makeErrorHere("Invalid frame size");
  lines = vyx::stackLines(error.stack());
}

// Calls itself depth times, then makes an error; nothing of it is a tail call.
[[gnu::noinline]] vyx::Error errorBelowItself(int depth, int& madeAt, int& callLine) {
  madeAt = __LINE__ + 1;
  if (depth == 0) return vyx::Error("Too deep");
  callLine = __LINE__ + 1;
  vyx::Error error = errorBelowItself(depth - 1, madeAt, callLine);
  asm volatile("" ::: "memory");
  return error;
}

constexpr int MADE_IN_TEMPLATE_AT = __LINE__ + 3;
template <typename T>
[[gnu::noinline]] vyx::Error errorIn(const T&) {
  return vyx::Error("Invalid magic number");
}

[[gnu::noinline]] void throwStandardError() { throw std::out_of_range("index"); }

[[gnu::noinline]] std::vector<std::string> linesOfACaughtStandardError() {
  try {
    throwStandardError();
  } catch (...) {
    return vyx::stackLines(vyx::stackOf(std::current_exception()));
  }
  return {};
}

// What printReport writes for a standard error caught here.
[[gnu::noinline]] std::string reportOfACaughtStandardError() {
  try {
    throwStandardError();
  } catch (...) {
    testing::internal::CaptureStdout();
    vyx::printReport(std::current_exception());
    return testing::internal::GetCapturedStdout();
  }
  return {};
}

bool anyNames(const std::vector<std::string>& lines, const std::string& name) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(name) != std::string::npos; });
}

// Files and lines need the build's debug information: a Release build has none, and names frames
// by module and offset.
#ifdef VYX_NO_DEBUG_INFO
#define SKIP_WITHOUT_LINES() GTEST_SKIP() << "a build without debug information names no files and lines"
#else
#define SKIP_WITHOUT_LINES() static_cast<void>(0)
#endif

}  // namespace

TEST(Error, KeepsItsTextAndTheStackWhereItWasMade) {
  SKIP_WITHOUT_LINES();
  const vyx::Error error = makeErrorHere("Invalid frame size");
  EXPECT_STREQ(error.what(), "Invalid frame size");
  const auto lines = vyx::stackLines(error.stack());
  ASSERT_GE(lines.size(), 2u);
  // The capture's own frames are left out: the innermost line is the function that made it,
  // with this file and its line.
  EXPECT_TRUE(lines[0].starts_with("Called from ")) << lines[0];
  EXPECT_NE(lines[0].find("makeErrorHere("), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("ErrorTest.cpp:"), std::string::npos) << lines[0];
  EXPECT_TRUE(anyNames(lines, "Error_KeepsItsTextAndTheStackWhereItWasMade")) << lines[1];
  for (const auto& line : lines) EXPECT_TRUE(line.starts_with("Called from ")) << line;
}

std::string at(int line) { return " at tests/vyx/ErrorTest.cpp:" + std::to_string(line); }

// Frames are return addresses: each caller's line is the line of its call, not the one after it.
TEST(Error, EachFrameNamesTheLineOfItsCall) {
  SKIP_WITHOUT_LINES();
  int callLine = 0;
  std::vector<std::string> lines;
  const int testLine = __LINE__ + 1;
  linesOfAnErrorMadeByACall(callLine, lines);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Called from (anonymous namespace)::makeErrorHere(std::string const&)" + at(MADE_AT));
  EXPECT_EQ(lines[1],
            "Called from (anonymous namespace)::linesOfAnErrorMadeByACall(int&, std::vector<std::string, "
            "std::allocator<\u2026> >&)" +
                at(callLine));
  EXPECT_NE(lines[2].find("Error_EachFrameNamesTheLineOfItsCall_Test::TestBody()" + at(testLine)), std::string::npos)
      << lines[2];
}

// A line stays readable: a run of the same frame is one line with its count, template arguments
// below the first level are cut, and files inside the source tree are named relative to its root.
TEST(Error, LinesAreShortAndNeverRepeated) {
  SKIP_WITHOUT_LINES();
  int madeAt = 0;
  int callLine = 0;
  const auto recursive = vyx::stackLines(errorBelowItself(3, madeAt, callLine).stack());
  ASSERT_GE(recursive.size(), 3u);
  EXPECT_EQ(recursive[0], "Called from (anonymous namespace)::errorBelowItself(int, int&, int&)" + at(madeAt));
  EXPECT_EQ(recursive[1],
            "Called from (anonymous namespace)::errorBelowItself(int, int&, int&)" + at(callLine) + " (3 frames)");
  EXPECT_NE(recursive[2].find("Error_LinesAreShortAndNeverRepeated_Test::TestBody()"), std::string::npos)
      << recursive[2];

  const auto templated =
      vyx::stackLines(errorIn(std::optional<std::map<std::string, std::vector<std::string>>>()).stack());
  ASSERT_FALSE(templated.empty());
  EXPECT_EQ(templated[0],
            "Called from vyx::Error (anonymous namespace)::errorIn<std::optional<\u2026> >"
            "(std::optional<std::map<\u2026> > const&)" +
                at(MADE_IN_TEMPLATE_AT));

  for (const auto* lines : {&recursive, &templated}) {
    for (size_t i = 0; i + 1 < lines->size(); ++i) EXPECT_NE((*lines)[i], (*lines)[i + 1]);
    EXPECT_FALSE(anyNames(*lines, " at " VYX_SOURCE_DIR "/"));
  }
}

TEST(Error, ShortFunctionNamesCutNestedTemplateArguments) {
  struct Case {
    const char* name;
    const char* shortened;
  };
  const Case cases[] = {
      {"f(std::optional<std::map<int, int, std::less<int>, std::allocator<std::pair<int const, int> > > > const&)",
       "f(std::optional<std::map<\u2026> > const&)"},
      {"std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >::~basic_string()",
       "std::string::~basic_string()"},
      {"Main::decodeHex(std::basic_string_view<char, std::char_traits<char> >)", "Main::decodeHex(std::string_view)"},
      {"vyx::f(std::__cxx11::basic_string<char16_t, std::char_traits<char16_t>, std::allocator<char16_t> > const&, "
       "std::basic_string_view<char16_t, std::char_traits<char16_t> >)",
       "vyx::f(std::u16string const&, std::u16string_view)"},
      {"a<b<c<int> > >::run()", "a<b<\u2026> >::run()"},
      // The brackets of an operator's name are none of a template's.
      {"bool operator< <int>(Box<int> const&, Box<int> const&)",
       "bool operator< <int>(Box<int> const&, Box<int> const&)"},
      {"std::ostream& operator<< <Box<int> >(std::ostream&, Box<Box<int> > const&)",
       "std::ostream& operator<< <Box<\u2026> >(std::ostream&, Box<Box<\u2026> > const&)"},
      {"Iter<Box<int> >::operator->() const", "Iter<Box<\u2026> >::operator->() const"},
      {"Box<int>::operator<=>(Box<int> const&) const", "Box<int>::operator<=>(Box<int> const&) const"},
      {"(anonymous namespace)::f()::{lambda()#1}::operator()() const",
       "(anonymous namespace)::f()::{lambda()#1}::operator()() const"},
      // Brackets that do not pair up are left as they are.
      {"f<g<h<int>()", "f<g<h<int>()"},
      {"f>()", "f>()"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(vyx::shortFunctionName(c.name), c.shortened) << c.name;
}

TEST(Error, AThrownErrorCarriesItsStackThroughAnExceptionPointer) {
  std::exception_ptr error;
  try {
    throw makeErrorHere("Too many colors (>=256)");
  } catch (...) {
    error = std::current_exception();
  }
  const auto lines = vyx::stackLines(vyx::stackOf(error));
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("makeErrorHere("), std::string::npos) << lines[0];
}

TEST(Error, AnotherExceptionGetsTheStackWhereItIsCaught) {
  const auto lines = linesOfACaughtStandardError();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("linesOfACaughtStandardError"), std::string::npos) << lines[0];
  EXPECT_FALSE(anyNames(lines, "throwStandardError("));
}

// The report's own frames are left out too: it starts at the function that reports.
TEST(Error, TheReportOfAnotherExceptionStartsWhereItIsReported) {
  const std::string report = reportOfACaughtStandardError();
  EXPECT_TRUE(report.starts_with("Called from ")) << report;
  const std::string first = report.substr(0, report.find('\n'));
  EXPECT_NE(first.find("reportOfACaughtStandardError"), std::string::npos) << report;
  EXPECT_TRUE(report.ends_with("\nindex\n")) << report;
}

TEST(Error, AnEmptyStackHasNoLines) {
  EXPECT_TRUE(vyx::stackLines(vyx::CallStack()).empty());
  EXPECT_EQ(vyx::CallStack().frame(0), nullptr);
}
