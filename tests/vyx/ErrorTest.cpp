#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "vyx/Error.h"
#include "vyx/ErrorReport.h"

namespace {

[[gnu::noinline]] vyx::Error makeErrorHere(const std::string& text) { return vyx::Error(text); }

[[gnu::noinline]] void throwStandardError() { throw std::out_of_range("index"); }

[[gnu::noinline]] std::vector<std::string> linesOfACaughtStandardError() {
  try {
    throwStandardError();
  } catch (...) {
    return vyx::stackLines(vyx::stackOf(std::current_exception()));
  }
  return {};
}

bool anyNames(const std::vector<std::string>& lines, const std::string& name) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(name) != std::string::npos; });
}

}  // namespace

TEST(Error, KeepsItsTextAndTheStackWhereItWasMade) {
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

TEST(Error, AnEmptyStackHasNoLines) {
  EXPECT_TRUE(vyx::stackLines(vyx::CallStack()).empty());
  EXPECT_EQ(vyx::CallStack().frame(0), nullptr);
}
