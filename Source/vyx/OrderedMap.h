// A name-keyed map that iterates in insertion order; replacing an entry keeps its place.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vyx {

template <class V, class K = std::string>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;

  void set(const K& key, V value) {
    auto it = index_.find(key);
    if (it != index_.end()) {
      entries_[it->second].second = std::move(value);
      return;
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
  }

  // The value under key, or null.
  V* find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  const V* find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  // The value under key, or a default-made one (null for pointers).
  V get(const K& key) const {
    const V* v = find(key);
    return v ? *v : V{};
  }
  bool contains(const K& key) const { return index_.count(key) != 0; }

  bool erase(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    size_t pos = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
    for (auto& [k, p] : index_) {
      if (p > pos) --p;
    }
    return true;
  }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  typename std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  typename std::vector<Entry>::const_iterator end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
  std::unordered_map<K, size_t> index_;
};

}  // namespace vyx
