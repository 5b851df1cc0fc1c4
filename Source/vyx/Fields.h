// Named numeric properties, as tweens read and write them: reading an unknown name gives
// nothing, writing one fails with "Invalid field:" and the name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vyx/Error.h"

namespace vyx {

class Fields {
 public:
  virtual ~Fields() = default;
  virtual std::optional<double> getField(std::string_view name) const;
  virtual void setField(std::string_view name, double value);

 protected:
  [[noreturn]] static void invalidField(std::string_view name);
};

// A plain record of named numbers, in field order; it takes any name.
class Record : public Fields {
 public:
  Record() = default;
  Record(std::initializer_list<std::pair<std::string, double>> values);

  std::optional<double> getField(std::string_view name) const override;
  void setField(std::string_view name, double value) override;
  std::vector<std::string> fieldNames() const;
  bool has(std::string_view name) const;

 private:
  std::vector<std::pair<std::string, double>> values_;
};

}  // namespace vyx
