/*
 * Gives every Fields object the unknown-name behaviour, and stores a Record as name and value
 * pairs searched front to back.
 */
#include "vyx/Fields.h"

namespace vyx {

std::optional<double> Fields::getField(std::string_view) const { return std::nullopt; }

void Fields::setField(std::string_view name, double) { invalidField(name); }

// No space follows the colon, so the text reads like "Invalid field:x".
void Fields::invalidField(std::string_view name) { throw Error("Invalid field:" + std::string(name)); }

Record::Record(std::initializer_list<std::pair<std::string, double>> values) {
  // Because this goes through setField, a name given twice keeps its first place and its last
  // value.
  for (const auto& [name, value] : values) setField(name, value);
}

std::optional<double> Record::getField(std::string_view name) const {
  for (const auto& [key, value] : values_) {
    if (key == name) return value;
  }
  return std::nullopt;
}

void Record::setField(std::string_view name, double value) {
  // An existing name is overwritten in place, so field order is the order names were first set.
  for (auto& [key, stored] : values_) {
    if (key == name) {
      stored = value;
      return;
    }
  }
  values_.emplace_back(std::string(name), value);
}

std::vector<std::string> Record::fieldNames() const {
  std::vector<std::string> names;
  for (const auto& entry : values_) names.push_back(entry.first);
  return names;
}

bool Record::has(std::string_view name) const { return getField(name).has_value(); }

}  // namespace vyx
