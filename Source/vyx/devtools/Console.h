// The developer console: a full-screen log above a one-line prompt, and a table of named
// commands that a typed line runs. It writes only to its own log.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vyx/OrderedMap.h"
#include "vyx/Scene.h"
#include "vyx/text/Textmap.h"

namespace vyx::devtools {

class Console : public Scene {
 public:
  static constexpr const char* CLASS_PATH = "vyx.devtools.Console";
  static inline const std::u16string CURSOR = u"_";
  static constexpr double BLINK_TIME = 1.0;

  using Args = std::vector<std::u16string>;
  struct Command {
    std::u16string cmd;
    std::optional<std::u16string> help;
    std::function<void(const Args&)> callback;
  };

  explicit Console(VYX& engine);
  std::string classPath() const override { return CLASS_PATH; }

  void initDefaultCommands();
  void addCommand(const std::u16string& cmd, std::optional<std::u16string> help,
                  std::function<void(const Args&)> callback);
  void execute(std::u16string_view line);
  void println(std::u16string_view text);
  void clear(const Args& args = {});
  void help(const Args& args = {});
  void updateInput(std::optional<std::u16string> text = std::nullopt);

  void keyDown(int32_t keyCode) override;
  void keyPress(int32_t charCode) override;
  void update(double dt) override;

  std::shared_ptr<text::Textmap> consoleText;
  OrderedMap<Command, std::u16string> commands;
  std::u16string commandInput;
  double blinkTimer = 0.0;
  bool blink = true;
  std::vector<std::u16string> log;

  // Trims the console's white space: codes 9 to 13 and 32.
  static std::u16string trim(std::u16string_view text);
};

}  // namespace vyx::devtools
